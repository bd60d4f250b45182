#include "rt/detail/output.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_support.hpp"

namespace {

// Whatever is in the pipe now, without waiting for more: the pipe does not block.
using test_support::read_available;

class DescriptorOutput : public ::testing::Test {
 protected:
  // Both ends don't block, so a test can look into the pipe while it is still open for writing.
  void SetUp() override { ASSERT_EQ(::pipe2(ends_, O_NONBLOCK), 0); }
  void TearDown() override {
    for (const int fd : ends_) ::close(fd);
  }
  int read_end() const { return ends_[0]; }
  int write_end() const { return ends_[1]; }

 private:
  int ends_[2] = {-1, -1};
};

TEST_F(DescriptorOutput, EveryByteArrivesInOrderWhateverTheBufferAndPieceSizes) {
  const std::string x(13, 'x'), y(300, 'y'), z(64, 'z');
  const std::string_view pieces[] = {"ab", "", "cdefg", x, "h", y, "ij", z};
  std::string all;
  for (const auto& p : pieces) all += p;
  for (const std::size_t size : {0, 1, 5, 13, 64, 1024}) {
    std::vector<char> buffer(size);
    rt::detail::fd_output out(write_end(), buffer);
    for (const auto& p : pieces) out.write(p);
    EXPECT_TRUE(out.flush()) << size;
    EXPECT_EQ(read_available(read_end()), all) << size;
  }
}

TEST_F(DescriptorOutput, WhatFitsIsHeldUntilTheBufferFillsOrIsFlushed) {
  std::vector<char> buffer(8);
  rt::detail::fd_output out(write_end(), buffer);
  out.write_parts({"abc", "de"});
  EXPECT_EQ(read_available(read_end()), "");
  out.write("fghi");
  EXPECT_EQ(read_available(read_end()), "abcde");
  EXPECT_TRUE(out.flush());
  EXPECT_EQ(read_available(read_end()), "fghi");
  rt::detail::fd_output unbuffered(write_end());
  unbuffered.write("j");
  EXPECT_EQ(read_available(read_end()), "j");
}

TEST(DescriptorOutputFailure, AFailedWriteIsRememberedAndTheRestDropped) {
  const int fd = ::open("/dev/full", O_WRONLY);
  ASSERT_GE(fd, 0);
  char buffer[4];
  rt::detail::fd_output out(fd, buffer);
  out.write("ab");
  EXPECT_FALSE(out.flush());
  // After the failure further writes are accepted quietly, and flush goes on returning false.
  out.write("cd");
  EXPECT_FALSE(out.flush());
  ::close(fd);
}

TEST(Decimal, Digits) {
  EXPECT_EQ(rt::detail::decimal(0).view(), "0");
  EXPECT_EQ(rt::detail::decimal(907).view(), "907");
  // The largest 64-bit value, 2**64 - 1, needs the most digits, 20.
  EXPECT_EQ(rt::detail::decimal(18446744073709551615u).view(), "18446744073709551615");
}

}  // namespace
