// A logger that keeps its records in memory, for looking at what reached it.
#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "log/OrvLog.h"

// Appends level and text to a vector under a mutex, so threads may log while a test reads; an
// optional flag reports the logger's destruction.
class CapturingLogger : public OrvLog::LoggerImpl {
 public:
  using Record = std::pair<OrvLog::LogLevel, std::string>;

  // The flag must outlive the logger; null means no report.
  explicit CapturingLogger(std::atomic<bool>* destroyed = nullptr) : m_destroyed(destroyed) {}
  ~CapturingLogger() override {
    if (m_destroyed) {
      *m_destroyed = true;
    }
  }

  void Log(OrvLog::LogLevel level, const std::string& text) override {
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_records.emplace_back(level, text);
  }

  // Returns a copy, which later Log calls leave unchanged.
  std::vector<Record> Records() const {
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_records;
  }

 private:
  std::atomic<bool>* m_destroyed;
  mutable std::mutex m_mutex;
  std::vector<Record> m_records;
};
