#extension GL_OES_standard_derivatives : enable /* a comment
that runs on */
void main()
{
    gl_FragColor = vec4(__LINE__);
}
