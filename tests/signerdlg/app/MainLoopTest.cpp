// The main loop with a stand-in pump that sleeps until it is woken, and a real server on pipes. The loop
// runs on a thread of its own, as it runs on the main thread of the program; the test is the client.
#include "signerdlg/app/MainLoop.h"

#include <condition_variable>
#include <functional>
#include <future>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "ipc/Callable.h"
#include "ipc/Schemas.h"
#include "PipeStreams.h"
#include "CapturingLogger.h"

namespace {

using namespace std::chrono_literals;

// Generous: only a fault waits this long.
constexpr auto kBound = 20s;

// What a modal run is to the loop: a request whose handling lasts until the run is ended.
class ModalStandIn {
 public:
  static ModalStandIn& Get() {
    static ModalStandIn instance;
    return instance;
  }
  static void Run() { Get().WaitUntilEnded(); }

  void End() {
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_ended = true;
    m_condition.notify_all();
  }
  void Reset() {
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_ended = false;
  }

 private:
  void WaitUntilEnded() {
    std::unique_lock<std::mutex> lock(m_mutex);
    if (!m_condition.wait_for(lock, kBound, [this] { return m_ended; })) {
      throw std::runtime_error("the modal run was never ended");
    }
  }

  std::mutex m_mutex;
  std::condition_variable m_condition;
  bool m_ended = false;
};

// Publishes only "Modal"; every other call is answered "Failed to find function", which is all the loop needs.
class Hook : public OrvIpcComm::Server::ImplBase {
 public:
  OrvIpcComm::CallableTable GetFunctionRegistry(OrvIpcComm::Server::ConversionContext& context) override {
    OrvIpcComm::CallableTable functions;
    OrvIpcComm::Server::AddFunction(functions, "Modal", context, &ModalStandIn::Run);
    return functions;
  }
  std::unique_ptr<OrvIpcComm::Server::ObjectBase> CreateClassInstance(const std::string&, const nlohmann::json&,
                                                                      OrvIpcComm::Server::ConversionContext&) override {
    throw std::out_of_range("Class not found");
  }
};

std::string Call(int reqId, const std::string& name) {
  return R"({"type":"Request","reqId":)" + std::to_string(reqId) + R"(,"request":"CallFunction","fnId":{"name":")" +
         name + R"("},"args":[]})";
}

std::string Ping(int reqId) { return Call(reqId, "Ping"); }

// Returns from Dispatch only when woken; then reports what `exitAt` says for that dispatch (from 1).
class SleepingPump : public OrvSignerDlg::EventPump {
 public:
  explicit SleepingPump(std::function<bool(int)> exitAt = [](int) { return false; }) : m_exitAt(std::move(exitAt)) {}

  int Dispatch() override {
    std::unique_lock<std::mutex> lock(m_mutex);
    if (!m_condition.wait_for(lock, kBound, [this] { return m_woken; })) {
      ADD_FAILURE() << "the loop was never woken";
      return 0;
    }
    m_woken = false;
    return m_exitAt(++m_dispatches) ? 0 : 1;
  }
  void WakeUp() override {
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_woken = true;
    m_condition.notify_all();
  }
  void EndModalRuns() override {
    {
      const std::lock_guard<std::mutex> lock(m_mutex);
      ++m_modalEnds;
    }
    ModalStandIn::Get().End();
  }

  int ModalEnds() {
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_modalEnds;
  }

 private:
  std::function<bool(int)> m_exitAt;
  std::mutex m_mutex;
  std::condition_variable m_condition;
  bool m_woken = false;
  int m_dispatches = 0;
  int m_modalEnds = 0;
};

class MainLoopTest : public testing::Test {
 protected:
  MainLoopTest() {
    ModalStandIn::Get().Reset();
    OrvLog::SetLevel(OrvLog::LogLevel::All);
    OrvLog::SetLogger(m_logger);
    OrvIpcComm::SetSchemasPath(ORV_PRODUCT_SCHEMAS_DIR);
    m_server = std::make_unique<OrvIpcComm::Server::Server>(m_input.Fd(), m_output.Stream(), m_hook);
  }
  ~MainLoopTest() override {
    m_server.reset();
    OrvLog::SetLogger(nullptr);
  }

  // The loop on a thread of its own; Join waits for its end.
  void Start(OrvSignerDlg::EventPump& pump) {
    m_loop = std::async(std::launch::async, [this, &pump] { OrvSignerDlg::RunMainLoop(*m_server, pump); });
  }
  void Join() {
    ASSERT_EQ(m_loop.wait_for(kBound), std::future_status::ready) << "the loop did not end";
    m_loop.get();
  }

  // Waits, through the server's wake-ups, until `done` holds.
  void WaitUntil(const std::function<bool()>& done) {
    std::promise<void> reached;
    std::once_flag once;
    m_server->SetWakeUp([&] {
      if (done()) std::call_once(once, [&] { reached.set_value(); });
    });
    const auto status = reached.get_future().wait_for(kBound);
    m_server->SetWakeUp({});
    ASSERT_EQ(status, std::future_status::ready) << "the server was not woken";
  }
  void WaitForArrival() {
    WaitUntil([] { return true; });
  }

  bool Logged(const std::string& text) const {
    for (const auto& [level, record] : m_logger->Records()) {
      if (level == OrvLog::LogLevel::Info && record == text) return true;
    }
    return false;
  }

  CapturingLogger* m_logger = new CapturingLogger;
  Hook m_hook;
  ipctest::InputPipe m_input;
  ipctest::OutputPipe m_output;
  std::unique_ptr<OrvIpcComm::Server::Server> m_server;
  std::future<void> m_loop;
};

}  // namespace

TEST_F(MainLoopTest, SleepsUntilRequestsArriveAnswersThemInOrderAndEndsWithTheInput) {
  SleepingPump pump;
  Start(pump);
  // Each batch reaches a loop that sleeps: only the reader's wake-up lets it answer.
  m_input.Write(Ping(1) + Ping(2) + Ping(3));
  for (int reqId = 1; reqId <= 3; ++reqId) EXPECT_EQ(m_output.ReadMessage().at("reqId"), reqId);
  m_input.Write(Ping(4));
  EXPECT_EQ(m_output.ReadMessage().at("reqId"), 4);
  m_input.Write(Ping(5));
  m_input.Close();
  Join();
  EXPECT_EQ(m_output.ReadMessage().at("reqId"), 5) << "a request just before the end is answered";
  EXPECT_FALSE(Logged("wxEventLoop signaled exit"));
  EXPECT_FALSE(m_server->HandleIncoming());
}

TEST_F(MainLoopTest, RequestsQueuedBeforeTheLoopStartsWakeItAtOnce) {
  m_input.Write(Ping(1));
  WaitForArrival();
  SleepingPump pump;
  Start(pump);
  EXPECT_EQ(m_output.ReadMessage().at("reqId"), 1);
  m_input.Close();
  Join();
}

TEST_F(MainLoopTest, AnExitRequestEndsTheLoopBeforeTheQueuedRequestsAndIsLogged) {
  m_input.Write(Ping(1));
  WaitForArrival();
  SleepingPump pump([](int) { return true; });
  Start(pump);
  Join();
  EXPECT_TRUE(Logged("wxEventLoop signaled exit"));
  EXPECT_TRUE(m_server->HandleIncoming()) << "the request was handled inside the loop";
}

TEST_F(MainLoopTest, InputAlreadyEndedLeavesBeforeAnyDispatchAnsweringWhatCameBefore) {
  m_input.Write(Ping(1) + Ping(2));
  m_input.Close();
  WaitUntil([this] { return m_server->IsEof(); });
  // Exits at its first dispatch: the loop must not reach one.
  SleepingPump pump([](int) { return true; });
  Start(pump);
  Join();
  EXPECT_FALSE(Logged("wxEventLoop signaled exit"));
  EXPECT_EQ(m_output.ReadMessage().at("reqId"), 1);
  EXPECT_EQ(m_output.ReadMessage().at("reqId"), 2);
  EXPECT_FALSE(m_server->HandleIncoming());
}

TEST_F(MainLoopTest, TheEndOfTheInputEndsAModalRunAndTheRequestsQueuedBehindItAreAnswered) {
  SleepingPump pump;
  Start(pump);
  m_input.Write(Call(1, "Modal") + Ping(2));
  m_input.Close();
  Join();
  const nlohmann::json modal = m_output.ReadMessage();
  EXPECT_EQ(modal.at("reqId"), 1);
  EXPECT_EQ(modal.at("result").at("type"), "void") << modal;
  EXPECT_EQ(m_output.ReadMessage().at("reqId"), 2);
  EXPECT_GE(pump.ModalEnds(), 1);
}
