#version 110
attribute vec4 extra;
varying vec2 uv;
void shade(in vec3 n, out vec4 c) { c = vec4(n, 1.0); }
void main()
{
    gl_FrontColor = gl_Color;
#ifndef GL_ES
    gl_TexCoord[0] = gl_MultiTexCoord0;
#endif
    uv = (gl_TextureMatrixInverseTranspose[1] * gl_MultiTexCoord1).xy;
    shade(gl_NormalMatrix * gl_Normal, gl_FrontSecondaryColor);
    gl_FogFragCoord = gl_FogCoord;
    gl_ClipVertex = gl_ModelViewMatrix * gl_Vertex;
    gl_Position = ftransform();
    if (extra.x > 0.0) return;
    gl_PointSize = 2.0;
}
