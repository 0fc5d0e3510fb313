#version 120
#extension GL_OES_standard_derivatives : enable
#define TC(i) gl_TexCoord[i]
#define SECOND 1
#define T vec4
#define NAME u
uniform sampler2D image;
invariant varying T NAME;
varying vec2 lines[__LINE__];
#ifdef GL_ES
precision mediump float;
#define OUT gl_FragData[0]
#else
#define OUT gl_FragColor
#endif
void main()
{
    OUT = texture2D(image, TC(0).st) * gl_Color + TC(SECOND) * dFdx(gl_FogFragCoord);
    if (u.x > 2.0) return;
    gl_FragColor += gl_SecondaryColor;
}
