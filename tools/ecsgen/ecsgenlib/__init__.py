"""The entity code generator: the schema model (common, fieldtypes, model,
loader) and one emitter module per kind of generated code; outputs lists every
file and writes them."""
