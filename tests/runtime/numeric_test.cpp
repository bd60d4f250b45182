/*
 * Checks unsigned arithmetic on logic vectors: conversions to and from integers, product, sum and
 * modulo. The fixture keeps a simulation alive around each test and collects its output, so every
 * group of results can be followed by a check of the warnings written so far. Most groups first
 * expect no warning, then provoke one.
 */
#include "rt/numeric.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "rt/simulation.hpp"
#include "test_support.hpp"

namespace {

namespace num = rt::numeric;
using rt::std_logic_vector;
using lines = std::vector<std::string>;

// The simulation writes to out_, so out_ is declared first: it is built before sim_ and destroyed
// after it.
class Numeric : public ::testing::Test {
 protected:
  lines written() const { return test_support::numeric_assertions(out_.str()); }
  void clear() { out_.str(""); }

 private:
  std::ostringstream out_;
  rt::simulation sim_{out_};
};

TEST_F(Numeric, ToUnsignedKeepsTheLowestBitsAndWarnsWhenOneIsLost) {
  const auto v = num::to_unsigned(5, 3);
  EXPECT_EQ(v.range(), rt::downto(2, 0));
  EXPECT_EQ(rt::image(v), "101");
  EXPECT_EQ(rt::image(num::to_unsigned(7, 3)), "111");
  // The largest natural has 31 one bits, so 33 positions leave two leading zeros.
  EXPECT_EQ(rt::image(num::to_unsigned(num::natural_high, 33)),
            std::string(2, '0') + std::string(31, '1'));
  // Zero bits give a null vector, and although 9 is lost entirely, no warning is written.
  EXPECT_TRUE(num::to_unsigned(9, 0).empty());
  EXPECT_EQ(written(), lines{});
  // 13 is 1101. The three lowest bits remain, and losing the leading 1 causes the warning.
  EXPECT_EQ(rt::image(num::to_unsigned(13, 3)), "101");
  EXPECT_EQ(written(), lines{"warning: NUMERIC_STD.TO_UNSIGNED: vector truncated"});
}

TEST_F(Numeric, ProductAndSums) {
  const std_logic_vector three("11");
  // A product is as long as both operands together, 2 + 3 = 5 elements, and 3 * 7 = 21 is 10101.
  const auto p = num::product(three, std_logic_vector("111"));
  EXPECT_EQ(p.range(), rt::downto(4, 0));
  EXPECT_EQ(rt::image(p), "10101");
  EXPECT_EQ(rt::image(num::product(std_logic_vector("HL"), std_logic_vector("LHH"))), "00110");
  // A sum is as long as its longer operand and drops the carry, so 15 + 1 gives 0000 without a
  // warning.
  EXPECT_EQ(rt::image(num::sum(std_logic_vector("1111"), std_logic_vector("1"))), "0000");
  EXPECT_EQ(rt::image(num::sum(std_logic_vector("01"), std_logic_vector("0011"))), "0100");
  EXPECT_EQ(rt::image(num::sum(std_logic_vector("0011"), 5)), "1000");
  EXPECT_EQ(written(), lines{});
  // 4 is cut to two bits before the addition and becomes 0, so the result is 3 and the warning
  // comes from the conversion.
  EXPECT_EQ(rt::image(num::sum(three, 4)), "11");
  EXPECT_EQ(written(), lines{"warning: NUMERIC_STD.TO_UNSIGNED: vector truncated"});
}

// One metavalue spoils the whole result, and a null operand gives a null result. Neither writes a
// warning, and a null vector converts to 0 silently.
TEST_F(Numeric, MetavaluesGiveAllXAndNullOperandsNull) {
  EXPECT_EQ(rt::image(num::product(std_logic_vector("1Z"), std_logic_vector("111"))), "XXXXX");
  EXPECT_EQ(rt::image(num::sum(std_logic_vector("0001"), std_logic_vector("-1"))), "XXXX");
  EXPECT_EQ(rt::image(num::modulo(std_logic_vector("U1"), 4)), "XX");
  EXPECT_TRUE(num::product(std_logic_vector(), std_logic_vector("1")).empty());
  EXPECT_TRUE(num::sum(std_logic_vector("1"), std_logic_vector()).empty());
  EXPECT_EQ(num::to_integer(std_logic_vector()), 0u);
  EXPECT_EQ(written(), lines{});
}

TEST_F(Numeric, Modulo) {
  EXPECT_EQ(rt::image(num::modulo(std_logic_vector("1101"), 5)), "0011");
  EXPECT_EQ(rt::image(num::modulo(std_logic_vector("11"), 4)), "11");
  EXPECT_EQ(rt::image(num::modulo(std_logic_vector(std::string(40, '1')), 1000)),
            "0000000000000000000000000000001100000111");  // (2**40 - 1) mod 1000 = 775
  EXPECT_EQ(written(), lines{});
  // Division by zero writes an error and gives all X; the call still returns.
  EXPECT_EQ(rt::image(num::modulo(std_logic_vector("11"), 0)), "XX");
  EXPECT_EQ(written(), lines{"error: NUMERIC_STD.\"mod\": division by zero"});
}

TEST_F(Numeric, ToInteger) {
  EXPECT_EQ(num::to_integer(std_logic_vector("0000000011111111")), 255u);
  // The vector may be longer than 31 elements as long as its value fits, here 40 elements with
  // nine leading zeros.
  EXPECT_EQ(num::to_integer(std_logic_vector(std::string(9, '0') + std::string(31, '1'))),
            num::natural_high);
  EXPECT_EQ(written(), lines{});
  EXPECT_EQ(num::to_integer(std_logic_vector("1X")), 0u);
  EXPECT_EQ(written(), lines{"warning: NUMERIC_STD.TO_INTEGER: metavalue detected, returning 0"});
  clear();
  // 32 ones exceed the largest natural. That is a stop at the position passed in, not a warning
  // with a substitute value.
  const std::string message = test_support::stop_message([] {
    num::to_integer(std_logic_vector(std::string(32, '1')), {"/src/c.cpp", 4, 2});
  });
  EXPECT_EQ(message.rfind("range check failed at /src/c.cpp:4:2: ", 0), 0u) << message;
  EXPECT_EQ(written(), lines{});
}

TEST_F(Numeric, ToNaturalRejectsNegatives) {
  EXPECT_EQ(num::to_natural(0), 0u);
  EXPECT_EQ(num::to_natural(2147483647), num::natural_high);
  EXPECT_THROW(num::to_natural(-1), rt::simulation_stop);
}

}  // namespace
