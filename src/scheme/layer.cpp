// scheme layer
