#include "prompthost/MyApplicationMain.h"

int main(int argc, char** argv) { return PromptHost::MyApplicationMain(argc, argv); }
