// plot layer
