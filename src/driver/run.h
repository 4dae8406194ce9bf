// The run sequence of one invocation, from start-up to the exit code.
#pragma once

namespace tavelin {

// The entry point behind main(); returns the process exit code.
int runMain(int argc, char** argv, char** envp);

}  // namespace tavelin
