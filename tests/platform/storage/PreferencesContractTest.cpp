// What every preferences store promises, checked on the test store and the real one alike, so
// tests that run on the test store tell the truth about the game.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "platform/storage/MemoryPreferences.h"
#include "platform/storage/SqlitePreferences.h"
#include "tests/platform/storage/TempFolder.h"

using namespace Vorn::Platform;

namespace {

template <class Store>
class PreferencesContract : public ::testing::Test {
protected:
    PreferencesContract() {
        if constexpr (std::is_same_v<Store, SqlitePreferences>) {
            store = std::make_unique<SqlitePreferences>(temp / "prefs.db");
        } else {
            store = std::make_unique<Store>();
        }
    }
    Vorn::Testing::TempFolder temp;
    std::unique_ptr<Preferences> store;
};

using Stores = ::testing::Types<MemoryPreferences, SqlitePreferences>;
TYPED_TEST_SUITE(PreferencesContract, Stores);

TYPED_TEST(PreferencesContract, OneTypedValuePerKeyAndOtherTypesReadEmpty) {
    Preferences& p = *this->store;
    EXPECT_FALSE(p.HasKey("k"));
    EXPECT_FALSE(p.GetInt("k"));

    p.SetInt("k", 5);
    EXPECT_TRUE(p.HasKey("k"));
    EXPECT_EQ(p.GetInt("k"), 5);
    EXPECT_FALSE(p.GetFloat("k"));
    EXPECT_FALSE(p.GetString("k"));

    // A write of another type replaces the value, type and all.
    p.SetFloat("k", 0.5f);
    EXPECT_FALSE(p.GetInt("k"));
    EXPECT_EQ(p.GetFloat("k"), 0.5f);
    p.SetString("k", "5");
    EXPECT_FALSE(p.GetInt("k"));
    EXPECT_FALSE(p.GetFloat("k"));
    EXPECT_EQ(p.GetString("k"), "5");

    // The empty string is a value, not a missing key.
    p.SetString("k", "");
    EXPECT_TRUE(p.HasKey("k"));
    EXPECT_EQ(p.GetString("k"), "");

    p.DeleteKey("k");
    p.DeleteKey("never-there");
    EXPECT_FALSE(p.HasKey("k"));
    EXPECT_FALSE(p.GetString("k"));
    EXPECT_TRUE(p.Flush());
}

TYPED_TEST(PreferencesContract, ExtremeValuesReadBackExactly) {
    Preferences& p = *this->store;
    p.SetInt("min", std::numeric_limits<int32_t>::min());
    p.SetInt("max", std::numeric_limits<int32_t>::max());
    p.SetFloat("tenth", 0.1f);
    p.SetFloat("tiny", std::numeric_limits<float>::denorm_min());
    p.SetFloat("inf", -std::numeric_limits<float>::infinity());
    p.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(p.GetInt("min"), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(p.GetInt("max"), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(p.GetFloat("tenth"), 0.1f);
    EXPECT_EQ(p.GetFloat("tiny"), std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(p.GetFloat("inf"), -std::numeric_limits<float>::infinity());
    ASSERT_TRUE(p.GetFloat("nan"));
    EXPECT_TRUE(std::isnan(*p.GetFloat("nan")));
}

}  // namespace
