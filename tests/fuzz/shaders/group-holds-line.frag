#ifdef GL_ES
#line 1
#extension GL_OES_standard_derivatives : enable
#endif
void main()
{
    gl_FragColor = vec4(__LINE__);
}
#line 1
