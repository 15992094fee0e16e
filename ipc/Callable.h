// Remotely callable signatures bound to native targets: member functions of remote objects and free
// functions.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include <nlohmann/json.hpp>

#include "ipc/ConversionContext.h"
#include "ipc/TypeMapping.h"

namespace OrvIpcComm {

class Callable {
 public:
  class CallObj {
   public:
    explicit CallObj(Callable& callable) : m_callable(&callable) {}
    nlohmann::json Call(const nlohmann::json& args) const { return m_callable->DoCall(args); }

   private:
    Callable* m_callable;
  };

  virtual ~Callable() = default;

  // Engaged exactly when the arguments' types match this signature.
  std::optional<CallObj> CheckArgs(const nlohmann::json& args) {
    return DoCheckArgs(args) ? std::optional<CallObj>(CallObj(*this)) : std::nullopt;
  }

 private:
  // Returns the result as a typed value.
  virtual nlohmann::json DoCall(const nlohmann::json& args) = 0;
  virtual bool DoCheckArgs(const nlohmann::json& args) const = 0;
};

// Several entries may share a name (overloads); equal names keep their insertion order.
using CallableTable = std::multimap<std::string, std::unique_ptr<Callable>>;

namespace detail {

template <typename... Args>
class CallableImplBase : public Callable {
 private:
  bool DoCheckArgs(const nlohmann::json& args) const override { return detail::CheckArgs<Args...>(args); }
};

// Calls and encodes the result; a function without a result gives the void value.
template <typename R, typename Call>
nlohmann::json ResultToDataValue(const Server::ConversionContext& context, Call&& call) {
  if constexpr (std::is_void_v<R>) {
    call();
    return ToDataValue(context);
  } else {
    return ToDataValue(context, call());
  }
}

}  // namespace detail

namespace Server {

// A member function bound to its object. The object must outlive the method (the remote object's method
// table is destroyed with it).
template <typename T, typename R, typename... Args>
class Method : public detail::CallableImplBase<Args...> {
 public:
  using Function = R (T::*)(Args...);

  Method(T& target, ConversionContext& context, Function function)
      : m_target(&target), m_context(&context), m_function(function) {}

 private:
  nlohmann::json DoCall(const nlohmann::json& args) override {
    return detail::ResultToDataValue<R>(
        *m_context, [&]() -> R { return detail::CallApply(*m_context, *m_target, m_function, args); });
  }

  T* m_target;
  ConversionContext* m_context;
  Function m_function;
};

// A free function.
template <typename R, typename... Args>
class Function : public detail::CallableImplBase<Args...> {
 public:
  Function(ConversionContext& context, std::function<R(Args...)> function)
      : m_context(&context), m_function(std::move(function)) {}

 private:
  nlohmann::json DoCall(const nlohmann::json& args) override {
    return detail::ResultToDataValue<R>(*m_context, [&]() -> R {
      return detail::ApplyConverted<Args...>(*m_context, m_function, args, std::index_sequence_for<Args...>());
    });
  }

  ConversionContext* m_context;
  std::function<R(Args...)> m_function;
};

template <typename T, typename R, typename... Args>
void AddMethod(CallableTable& table, std::string name, ConversionContext& context, std::type_identity_t<T>& target,
               R (T::*function)(Args...)) {
  table.emplace(std::move(name), std::make_unique<Method<T, R, Args...>>(target, context, function));
}

template <typename R, typename... Args>
void AddFunction(CallableTable& table, std::string name, ConversionContext& context, R (*function)(Args...)) {
  table.emplace(std::move(name), std::make_unique<Function<R, Args...>>(context, function));
}

}  // namespace Server
}  // namespace OrvIpcComm
