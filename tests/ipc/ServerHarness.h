// A real Server on pipes with the test hook: the test writes request bytes and reads response bytes.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "ipc/Schemas.h"
#include "ipc/Server.h"
#include "PipeStreams.h"
#include "TestHook.h"

namespace ipctest {

class ServerHarness {
 public:
  explicit ServerHarness(const std::string& schemasDir) {
    OrvIpcComm::SetSchemasPath(schemasDir);
    server = std::make_unique<OrvIpcComm::Server::Server>(input.Fd(), output.Stream(), hook);
  }

  ~ServerHarness() { server.reset(); }
  ServerHarness(const ServerHarness&) = delete;
  ServerHarness& operator=(const ServerHarness&) = delete;

  // Calls HandleIncoming until it has handled count requests; they arrive from the reader thread.
  void Handle(int count) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (count > 0) {
      if (server->HandleIncoming()) {
        --count;
      } else if (std::chrono::steady_clock::now() > deadline) {
        throw std::runtime_error("requests did not arrive within 20 s");
      } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    }
  }

  nlohmann::json Exchange(const std::string& request) {
    input.Write(request);
    Handle(1);
    return output.ReadMessage();
  }


  // Ends the input, destroys the server and returns every byte it wrote that was not read yet.
  std::string Finish() {
    input.Close();
    server.reset();
    output.CloseWriteEnd();
    return output.ReadToEnd();
  }

  TestHook hook;
  InputPipe input;
  OutputPipe output;
  std::unique_ptr<OrvIpcComm::Server::Server> server;
};

}  // namespace ipctest
