#version 110
// Subscripts and calls written over lines, which the rewriting edits.
void main()
{
    gl_FragColor = gl_TextureMatrix
    [
    1
    ][0] + gl_TexCoord
[
0
] + ftransform
();
}
