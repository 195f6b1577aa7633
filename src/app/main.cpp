// Entry point of the rimrider executable: hands the command line to the app layer.
#include "app/App.h"

int main(int argc, char** argv) { return rr::app::Main(argc, argv); }
