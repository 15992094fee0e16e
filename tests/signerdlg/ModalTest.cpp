// A modal run through the real OrvSignerDlg: "ShowModal" is answered only when the user clicks the
// dialog's exit button, and requests sent meanwhile are answered afterwards, in order. Moves the real
// pointer (xdotool), so it holds the display alone.
#include <cstdio>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "ServerProcess.h"

using namespace signerdlgtest;
using namespace std::chrono_literals;

namespace {

// Runs the command through a shell and returns what it writes to standard output. The exit status
// is dropped when the pipe is closed, so a caller sees a failure only as missing or empty output;
// only a failed popen throws.
std::string RunCommand(const std::string& command) {
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
  if (!pipe) throw std::runtime_error("cannot run " + command);
  std::string output;
  // A line longer than 255 characters arrives in several pieces, which the loop joins again.
  char chunk[256];
  while (std::fgets(chunk, sizeof chunk, pipe.get())) output += chunk;
  return output;
}

// X, Y, WIDTH and HEIGHT of the server's visible window, from xdotool's shell format.
std::map<std::string, int> VisibleWindowGeometry(pid_t pid) {
  // The search waits for a window to appear, and timeout ends that wait after 10 seconds, which
  // leaves the output empty. The line break after the id stays in the string; it does no harm
  // below, where the id ends the command.
  const std::string window =
      RunCommand("timeout 10 xdotool search --sync --onlyvisible --pid " + std::to_string(pid) + " | head -n 1");
  if (window.empty()) throw std::runtime_error("the server shows no window");
  std::istringstream lines(RunCommand("xdotool getwindowgeometry --shell " + window));
  std::map<std::string, int> geometry;
  std::string line;
  while (std::getline(lines, line)) {
    // A line "WIDTH=400" becomes geometry["WIDTH"] = 400. Lines without an equals sign are
    // skipped; a value that does not start with a number makes stoi throw.
    const auto equals = line.find('=');
    if (equals != std::string::npos) geometry[line.substr(0, equals)] = std::stoi(line.substr(equals + 1));
  }
  return geometry;
}

}  // namespace

TEST(ModalRun, AnsweredOnlyAfterTheExitButtonIsClickedThenTheQueuedRequestsInOrder) {
  ServerProcess server(ServerArguments(FreshLogPath()));
  // The first object created gets the id 1, which the later calls name in fnId.
  server.Exchange(
      R"({"type":"Request","reqId":1,"request":"CreateClassInstance","class":"MultistepProgressDialog",)"
      R"("args":[{"type":{"kind":"vector","innerType":"string"},"value":["Načtení dokumentu","Podpis"]}]})");
  server.Exchange(
      R"({"type":"Request","reqId":2,"request":"CallFunction","fnId":{"name":"SetTitle","id":1},)"
      R"("args":[{"type":"string","value":"Potvrzení"}]})");
  // Written without waiting for an answer, since this one comes only after the click below; the
  // next two requests queue up behind it.
  server.Write(R"({"type":"Request","reqId":3,"request":"CallFunction","fnId":{"name":"ShowModal","id":1},"args":[]})");
  server.Write(R"({"type":"Request","reqId":4,"request":"CallFunction","fnId":{"name":"Advance","id":1},"args":[]})");
  server.Write(
      R"({"type":"Request","reqId":5,"request":"CallFunction","fnId":{"name":"WasSuccessful","id":1},"args":[]})");

  // Finding the window first shows that the dialog is up, so the silence checked next is that of a
  // running modal dialog and not of a server still starting.
  const auto geometry = VisibleWindowGeometry(server.Pid());
  std::this_thread::sleep_for(300ms);
  EXPECT_FALSE(server.OutputWithin(500ms)) << "answered before the modal run ended";

  // The exit button: 11 x 11 pixels, 10 from the frame's top and right edges.
  const int x = geometry.at("X") + geometry.at("WIDTH") - 10 - 6;
  // Both values aim at the middle of the button. With X 100 and WIDTH 400 it covers columns 479 to
  // 489, and x is 484; with Y 50 it covers rows 60 to 70, and y is 65.
  const int y = geometry.at("Y") + 10 + 5;
  ASSERT_EQ(std::system(("xdotool mousemove " + std::to_string(x) + " " + std::to_string(y) +
                         " sleep 0.2 click 1 sleep 0.2 mousemove 0 0")
                            .c_str()),
            0);

  const nlohmann::json modal = server.ReadMessage();
  EXPECT_EQ(modal.at("reqId"), 3);
  EXPECT_EQ(modal.at("result").at("type"), "void");
  EXPECT_EQ(server.ReadMessage().at("reqId"), 4);
  const nlohmann::json success = server.ReadMessage();
  EXPECT_EQ(success.at("reqId"), 5);
  EXPECT_EQ(success.at("result").at("value"), false);  // closed, not confirmed
  server.CloseInput();
  EXPECT_EQ(server.Wait(), 0);
}

TEST(ModalRun, EscapeEndsTheRunAsTheExitButtonDoes) {
  ServerProcess server(ServerArguments(FreshLogPath()));
  server.Exchange(
      R"({"type":"Request","reqId":1,"request":"CreateClassInstance","class":"MultistepProgressDialog",)"
      R"("args":[{"type":{"kind":"vector","innerType":"string"},"value":["Podpis"]}]})");
  server.Write(R"({"type":"Request","reqId":2,"request":"CallFunction","fnId":{"name":"ShowModal","id":1},"args":[]})");
  server.Write(
      R"({"type":"Request","reqId":3,"request":"CallFunction","fnId":{"name":"WasSuccessful","id":1},"args":[]})");
  const std::string window = RunCommand("timeout 10 xdotool search --sync --onlyvisible --pid " +
                                        std::to_string(server.Pid()) + " | head -n 1");
  ASSERT_FALSE(window.empty()) << "the server shows no window";
  // The key goes where the keyboard is: wait (bounded) until the toolkit has given it to the dialog.
  const std::string id = window.substr(0, window.find('\n'));
  // Polls up to 100 times, 0.1 seconds apart, then sends the key whether or not the focus came;
  // the status checked is that of the key command alone. The id is cut at its line break because a
  // break inside the brackets would split the shell's test in two.
  ASSERT_EQ(std::system(("for i in $(seq 100); do [ \"$(xdotool getwindowfocus)\" = " + id +
                         " ] && break; sleep 0.1; done; xdotool key Escape")
                            .c_str()),
            0);

  // Bounds the wait, so that an ignored key fails here instead of holding up the read that
  // follows.
  ASSERT_TRUE(server.OutputWithin(20s)) << "Escape left the modal run going";
  const nlohmann::json modal = server.ReadMessage();
  EXPECT_EQ(modal.at("reqId"), 2);
  const nlohmann::json success = server.ReadMessage();
  EXPECT_EQ(success.at("reqId"), 3);
  EXPECT_EQ(success.at("result").at("value"), false);
  server.CloseInput();
  EXPECT_EQ(server.Wait(), 0);
}

TEST(ModalRun, InputClosedDuringTheRunEndsItAndTheServerExitsWithNoWindowLeft) {
  const std::string log = FreshLogPath();
  ServerProcess server(ServerArguments(log));
  server.Exchange(
      R"({"type":"Request","reqId":1,"request":"CreateClassInstance","class":"MultistepProgressDialog",)"
      R"("args":[{"type":{"kind":"vector","innerType":"string"},"value":["Podpis"]}]})");
  server.Write(R"({"type":"Request","reqId":2,"request":"CallFunction","fnId":{"name":"ShowModal","id":1},"args":[]})");
  server.Write(
      R"({"type":"Request","reqId":3,"request":"CallFunction","fnId":{"name":"WasSuccessful","id":1},"args":[]})");
  // Called for its wait, not its result: closing the input earlier could come before the run has
  // begun.
  VisibleWindowGeometry(server.Pid());  // the modal run is on the screen

  // A client that crashes closes its end of the pipe.
  server.CloseInput();
  EXPECT_EQ(server.Wait(), 0) << "the server must not stay behind with its dialog";
  // Both answers were written before the server exited and can still be read from the pipe
  // afterwards.
  const nlohmann::json modal = server.ReadMessage();
  EXPECT_EQ(modal.at("reqId"), 2);
  EXPECT_EQ(modal.at("result").at("type"), "void");
  const nlohmann::json success = server.ReadMessage();
  EXPECT_EQ(success.at("reqId"), 3);
  EXPECT_EQ(success.at("result").at("value"), false);
  // Without --sync the search does not wait for a window to appear, so none left means empty
  // output.
  EXPECT_EQ(RunCommand("xdotool search --onlyvisible --pid " + std::to_string(server.Pid())), "");
}
