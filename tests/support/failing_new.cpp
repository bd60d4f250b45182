#include "failing_new.hpp"

#include <cstdlib>
#include <new>

namespace test_support {
namespace {

allocations mode = allocations::succeed;

bool allocation_fails() noexcept {
  switch (mode) {
    case allocations::succeed:
      return false;
    case allocations::fail_once:
      mode = allocations::succeed;
      return true;
    case allocations::fail:
      return true;
  }
  return false;
}

}  // namespace

void next_allocations(allocations m) noexcept {
  mode = m;
}

}  // namespace test_support

void* operator new(std::size_t size) {
  void* p = test_support::allocation_fails() ? nullptr : std::malloc(size == 0 ? 1 : size);
  if (p == nullptr) throw std::bad_alloc();
  return p;
}
void* operator new[](std::size_t size) {
  return ::operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return test_support::allocation_fails() ? nullptr : std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
  return ::operator new(size, tag);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}
