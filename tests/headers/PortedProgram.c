/* Linked with Zorvel and nothing of the system's GL: a gl... name that
   gl_names.h left unrenamed would be an undefined symbol here. Built, not
   run. */
void zorvelHeadersPorted(void);

int main(void) {
  zorvelHeadersPorted();
  return 0;
}
