/* A virtual machine of another interface version: the program must refuse
   it. */
long long CheckVersion(void) { return 30; }
int bExternalInitLibrary(void* h) { return h != 0; }
void ExternalTermLibrary(void) {}
