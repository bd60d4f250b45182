// Enumerations of the design: their literals' images, positions and iteration.
#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>

namespace rt {

// Specialise with `static constexpr std::array<std::string_view, N> names`, the literals'
// images in position order, for an enumeration numbered 0 to N - 1.
template <class E>
struct enumeration;

template <class E>
concept enumerated = std::is_enum_v<E> && requires {
  { enumeration<E>::names.size() } -> std::convertible_to<std::size_t>;
};

template <enumerated E>
inline constexpr std::size_t literal_count = enumeration<E>::names.size();

template <enumerated E>
constexpr std::size_t pos(E e) {
  return static_cast<std::size_t>(e);
}

template <enumerated E>
constexpr E first() {
  return static_cast<E>(0);
}

template <enumerated E>
constexpr E last() {
  return static_cast<E>(literal_count<E> - 1);
}

// Every literal from the first to the last.
template <enumerated E>
constexpr std::array<E, literal_count<E>> all_literals() {
  std::array<E, literal_count<E>> all{};
  for (std::size_t p = 0; p < all.size(); ++p) all[p] = static_cast<E>(p);
  return all;
}

template <enumerated E>
constexpr std::string_view name(E e) {
  return enumeration<E>::names[pos(e)];
}

template <enumerated E>
std::string image(E e) {
  return std::string(name(e));
}

}  // namespace rt
