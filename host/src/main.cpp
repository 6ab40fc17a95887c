// Entry of the desktop application. No command line and no environment settings are read.

#include "run_host.h"

int main() { return veltrix::runHost(); }
