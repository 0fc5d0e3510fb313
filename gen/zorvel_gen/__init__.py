"""Code generator of the layer: reads the OpenGL registry and the project's
function data, and writes the per-function C++ tables and functions."""
