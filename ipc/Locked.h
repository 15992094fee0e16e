#pragma once

#include <mutex>

namespace OrvIpcComm {

// A value together with the recursive mutex that guards it; reach the value only through Lock().
template <typename T>
class Locked {
 public:
  class Access {
   public:
    Access(std::recursive_mutex& mutex, T& value) : m_lock(mutex), m_value(value) {}
    T& operator*() const { return m_value; }
    T* operator->() const { return &m_value; }

   private:
    std::unique_lock<std::recursive_mutex> m_lock;
    T& m_value;
  };

  Access Lock() { return Access(m_mutex, m_value); }

 private:
  T m_value;
  std::recursive_mutex m_mutex;
};

}  // namespace OrvIpcComm
