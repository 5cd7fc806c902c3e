// velk: the window program.
#include "ui/program.h"

int main(int argc, char** argv) { return velk::RunWindowProgram(argc, argv); }
