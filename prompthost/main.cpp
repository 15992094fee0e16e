#include "prompthost/MyApplicationMain.h"
#include "prompthost/ResolvedCommandLine.h"

int main(int argc, char** argv) {
  PromptHost::ResolvedCommandLine commandLine(argc, argv);
  return PromptHost::MyApplicationMain(commandLine.Count(), commandLine.Values());
}
