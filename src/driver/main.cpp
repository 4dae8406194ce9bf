// The tavelin executable: everything happens in the library's run sequence.
#include "driver/run.h"

int main(int argc, char** argv, char** envp) { return tavelin::runMain(argc, argv, envp); }
