// Starting the script engine and loading the -i script files.
//
// At start-up the engine connects itself to the layers below it (the
// evaluator's calls of script functions, the channels' line filters, the
// diagnostic reporter's statement counter), registers the internal function
// library as twelve pseudo files and defines the constants TOOLVERSION and
// BUILDNUMBER. The script files of the command line are loaded after the
// reports have been read.
#pragma once

namespace tavelin {

// Start-up, right after the output channels exist. False only if the
// internal library could not be registered (a second call).
bool scriptSetUp();

// Loads the script files of -i in order, with the timing lines when timing
// output is on. False when a file cannot be loaded: the program then ends
// with exit code 1.
bool loadScriptFiles();

// Test support: forgets definitions, pseudo files, prepared meta-commands,
// the statement count and the input time.
void resetScriptEngine();

}  // namespace tavelin
