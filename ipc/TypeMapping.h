// Native types as JSON: their type descriptors, conversion of typed values to native arguments,
// checking of argument lists against a signature, and encoding of results.
#pragma once

#include <cstdint>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "ipc/ConversionContext.h"

namespace OrvIpcComm {

// GetType() gives the type descriptor of T.
template <typename T>
struct JsonDataType;

template <>
struct JsonDataType<std::string> {
  static nlohmann::json GetType() { return "string"; }
};

template <>
struct JsonDataType<std::uint32_t> {
  static nlohmann::json GetType() { return "uint32"; }
};

template <>
struct JsonDataType<bool> {
  static nlohmann::json GetType() { return "bool"; }
};

template <>
struct JsonDataType<void> {
  static nlohmann::json GetType() { return "void"; }
};

template <typename T>
struct JsonDataType<std::vector<T>> {
  static nlohmann::json GetType() { return {{"kind", "vector"}, {"innerType", JsonDataType<T>::GetType()}}; }
};

// The native value of a typed value's "value"; a value of the wrong JSON form throws the JSON library's
// type error.
template <typename T>
struct FromDataValue {
  static T Convert(const Server::ConversionContext&, const nlohmann::json& value) { return value.get<T>(); }
};

// Numbers must fit: the JSON library would otherwise wrap -1 to 4294967295. Booleans count as 0 and 1.
template <>
struct FromDataValue<std::uint32_t> {
  static std::uint32_t Convert(const Server::ConversionContext&, const nlohmann::json& value) {
    if (!Fits(value)) {
      throw std::invalid_argument("Value " + value.dump() + " is not an unsigned 32-bit integer");
    }
    return value.get<std::uint32_t>();
  }

 private:
  static bool Fits(const nlohmann::json& value) {
    constexpr auto kMax = std::numeric_limits<std::uint32_t>::max();
    if (value.is_number_unsigned()) {
      return value.get<std::uint64_t>() <= kMax;
    }
    if (value.is_number_integer()) {
      return value.get<std::int64_t>() >= 0 && value.get<std::int64_t>() <= kMax;
    }
    if (value.is_number_float()) {
      const double number = value.get<double>();
      return number >= 0 && number <= kMax && std::trunc(number) == number;
    }
    return true;  // booleans convert as 0 and 1; other kinds fail in the library's own conversion
  }
};

// [descriptor of Args[0], descriptor of Args[1], ...]
template <typename... Args>
nlohmann::json GetTupleTypes() {
  nlohmann::json types = nlohmann::json::array();
  (types.push_back(JsonDataType<std::decay_t<Args>>::GetType()), ...);
  return types;
}

// [{"type": descriptor of Args[0]}, ...]
template <typename... Args>
nlohmann::json GetParamsWithTypes() {
  nlohmann::json params = nlohmann::json::array();
  for (nlohmann::json& type : GetTupleTypes<Args...>()) {
    params.push_back({{"type", std::move(type)}});
  }
  return params;
}

namespace detail {

// Whether the arguments' type descriptors match the signature; values are not looked at.
template <typename... Args>
bool CheckArgs(const nlohmann::json& args) {
  static const nlohmann::json params = GetParamsWithTypes<Args...>();
  if (args.size() != params.size()) {
    return false;
  }
  for (std::size_t i = 0; i < params.size(); ++i) {
    const nlohmann::json& arg = args.at(i);
    if (!arg.is_object() || !arg.contains("type") || arg.at("type") != params[i].at("type")) {
      return false;
    }
  }
  return true;
}

template <typename... Args, typename Function, std::size_t... I>
decltype(auto) ApplyConverted(const Server::ConversionContext& context, Function&& function, const nlohmann::json& args,
                              std::index_sequence<I...>) {
  // Braced initialisation converts the arguments in order, so the first bad value is the one reported.
  std::tuple<std::decay_t<Args>...> values{
      FromDataValue<std::decay_t<Args>>::Convert(context, args.at(I).at("value"))...};
  return std::apply(std::forward<Function>(function), std::move(values));
}

// Converts the arguments to the parameter types and calls the member function on the target.
template <typename T, typename R, typename... Args>
R CallApply(const Server::ConversionContext& context, T& target, R (T::*function)(Args...), const nlohmann::json& args) {
  return ApplyConverted<Args...>(
      context, [&](auto&&... values) -> R { return (target.*function)(std::move(values)...); }, args,
      std::index_sequence_for<Args...>());
}

}  // namespace detail

// {"type": descriptor, "value": value}
template <typename T>
nlohmann::json ToDataValue(const Server::ConversionContext&, const T& value) {
  return {{"type", JsonDataType<T>::GetType()}, {"value", value}};
}

inline nlohmann::json ToDataValue(const Server::ConversionContext&) {
  return {{"type", JsonDataType<void>::GetType()}, {"value", nullptr}};
}

}  // namespace OrvIpcComm
