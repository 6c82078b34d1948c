// elements layer
