// The main loop with a scripted pump in place of the toolkit and a real server on pipes.
#include "signerdlg/app/MainLoop.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "ipc/Schemas.h"
#include "tests/ipc/PipeStreams.h"
#include "tests/log/CapturingLogger.h"

namespace {

using namespace std::chrono_literals;

// Publishes nothing: every call is answered "Failed to find function", which is all the loop needs.
class EmptyHook : public OrvIpcComm::Server::ImplBase {
 public:
  OrvIpcComm::CallableTable GetFunctionRegistry(OrvIpcComm::Server::JsonConverter&) override { return {}; }
  std::unique_ptr<OrvIpcComm::Server::ObjectBase> CreateClassInstance(const std::string&, const nlohmann::json&,
                                                                      OrvIpcComm::Server::JsonConverter&) override {
    throw std::out_of_range("Class not found");
  }
};

std::string Ping(int reqId) {
  return R"({"type":"Request","reqId":)" + std::to_string(reqId) +
         R"(,"request":"CallFunction","fnId":{"name":"Ping"},"args":[]})";
}

// Runs `step(n)` on the n-th slice (from 1) and returns its result.
class ScriptedPump : public OrvSignerDlg::EventPump {
 public:
  explicit ScriptedPump(std::function<int(int)> step) : m_step(std::move(step)) {}
  int DispatchTimeout(unsigned long milliseconds) override {
    timeouts.push_back(milliseconds);
    return m_step(static_cast<int>(timeouts.size()));
  }
  std::vector<unsigned long> timeouts;

 private:
  std::function<int(int)> m_step;
};

class MainLoopTest : public testing::Test {
 protected:
  MainLoopTest() {
    OrvLog::SetLevel(OrvLog::LogLevel::All);
    OrvLog::SetLogger(m_logger);
    OrvIpcComm::SetSchemasPath(ORV_PRODUCT_SCHEMAS_DIR);
    m_server = std::make_unique<OrvIpcComm::Server::Server>(m_input.Stream(), m_output.Stream(), m_hook);
  }
  ~MainLoopTest() override {
    m_input.Close();
    m_server.reset();
    OrvLog::SetLogger(nullptr);
  }

  bool Logged(const std::string& text) const {
    for (const auto& [level, record] : m_logger->Records()) {
      if (level == OrvLog::LogLevel::Info && record == text) return true;
    }
    return false;
  }

  CapturingLogger* m_logger = new CapturingLogger;
  EmptyHook m_hook;
  ipctest::InputPipe m_input;
  ipctest::OutputPipe m_output;
  std::unique_ptr<OrvIpcComm::Server::Server> m_server;
};

}  // namespace

TEST_F(MainLoopTest, AnswersEverythingQueuedBetweenSlicesInOrderWhateverTheSlicesReport) {
  m_input.Write(Ping(1) + Ping(2) + Ping(3));
  std::this_thread::sleep_for(200ms);  // all three are queued before the first slice
  ScriptedPump pump([&](int slice) {
    if (slice == 2) {
      // All three were answered before this slice: reading them here, on the loop's thread, would
      // otherwise wait in vain.
      for (int reqId = 1; reqId <= 3; ++reqId) EXPECT_EQ(m_output.ReadMessage().at("reqId"), reqId);
      m_input.Write(Ping(4));
      std::this_thread::sleep_for(100ms);
    }
    if (slice == 4) {
      EXPECT_EQ(m_output.ReadMessage().at("reqId"), 4);
      m_input.Close();
      std::this_thread::sleep_for(100ms);
    }
    // Neither "dispatched" nor "timed out" ends the loop; the end of the input does.
    return slice % 2 ? 1 : -1;
  });
  OrvSignerDlg::RunMainLoop(*m_server, pump);
  EXPECT_EQ(pump.timeouts, std::vector<unsigned long>(4, 5));
  EXPECT_FALSE(Logged("wxEventLoop signaled exit"));
}

TEST_F(MainLoopTest, AnExitRequestEndsTheLoopBeforeTheQueuedRequestsAndIsLogged) {
  m_input.Write(Ping(1));
  std::this_thread::sleep_for(200ms);
  ScriptedPump pump([](int) { return 0; });
  OrvSignerDlg::RunMainLoop(*m_server, pump);
  EXPECT_EQ(pump.timeouts.size(), 1u);
  EXPECT_TRUE(Logged("wxEventLoop signaled exit"));
  EXPECT_TRUE(m_server->HandleIncoming()) << "the request was handled inside the loop";
}

TEST_F(MainLoopTest, InputAlreadyEndedLeavesBeforeAnySliceAnsweringWhatCameBefore) {
  m_input.Write(Ping(1) + Ping(2));
  m_input.Close();
  std::this_thread::sleep_for(200ms);
  ScriptedPump pump([](int) { return 1; });
  OrvSignerDlg::RunMainLoop(*m_server, pump);
  EXPECT_TRUE(pump.timeouts.empty());
  EXPECT_EQ(m_output.ReadMessage().at("reqId"), 1);
  EXPECT_EQ(m_output.ReadMessage().at("reqId"), 2);
  EXPECT_FALSE(m_server->HandleIncoming());
}
