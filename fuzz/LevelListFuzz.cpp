// The level-list reader: any bytes. The streaming reader must give exactly what the tree reader
// gives (records, or the same error), and a list read must write, and read back, unchanged.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/FuzzCheck.h"
#include "levels/JsonHelper.h"
#include "levels/LevelListTree.h"

using Vorn::Fuzz::Check;

// Runs one input through both readers and compares the outcomes before looking at whether the text
// was accepted, so refused inputs test the error messages too.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<Vorn::TileLevelData> fast;
    std::vector<Vorn::TileLevelData> tree;
    Vorn::LevelListError fastError;
    Vorn::LevelListError treeError;
    const bool fastRead = JsonHelper::TryFromJson(text, fast, fastError);
    const bool treeRead = LevelListTree::Read(text, tree, treeError);
    Check(fastRead == treeRead, "both readers accept or both refuse", treeError.ToString());
    Check(fast == tree, "both readers give the same records");
    Check(fastError.ToString() == treeError.ToString(), "both readers give the same error",
          fastError.ToString() + "\n" + treeError.ToString());
    if (!fastRead) {
        Check(fast.empty() && !fastError.ok(), "a refused text gives no records and an error");
        // Printable means 0x20 to 0x7e. A byte from 0x80 up fails whether char is signed or not:
        // it is either negative or above the upper bound.
        for (char c : fastError.ToString()) {
            Check(c >= 0x20 && c < 0x7f, "the error is printable", fastError.ToString());
        }
        return 0;
    }
    const std::string written = JsonHelper::ToJson(fast);
    // Once both writers are known to give the same bytes, one read of that text checks the round
    // trip for both.
    Check(written == LevelListTree::Write(fast), "both writers give the same bytes");
    std::vector<Vorn::TileLevelData> again;
    // The read comes first in the condition, since it fills the list that is then compared.
    Check(JsonHelper::TryFromJson(written, again, fastError) && again == fast,
          "a written list reads back as itself", written);
    return 0;
}
