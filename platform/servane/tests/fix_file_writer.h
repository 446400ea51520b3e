// Test fixture: writes fix files into the machine's fix directory from a
// list of Key=Value fields, so a test can leave out or spoil any field.
#pragma once

#include "win/dos.h"

#include <string>
#include <utility>
#include <vector>

namespace servane_test {

using Fields = std::vector<std::pair<std::string, std::string>>;

// The fields of a whole fix file named `name` with number `number`.
inline Fields whole_fix(const std::string& name, int number) {
    return { { "Name", name },
             { "Number", std::to_string(number) },
             { "Class", "0x0001" },
             { "Program", "FIX.KVQ /Q" },
             { "Abstract", "Fix " + name } };
}

inline Fields without(Fields f, const std::string& key) {
    std::erase_if(f, [&](const auto& kv) { return kv.first == key; });
    return f;
}

inline Fields with(Fields f, const std::string& key, const std::string& value) {
    for (auto& kv : f)
        if (kv.first == key) {
            kv.second = value;
            return f;
        }
    f.emplace_back(key, value);
    return f;
}

// Writes C:\TENDRO\<file> (the default fix directory) as a DOS text file.
inline void write_fix_file(const std::string& file, const Fields& fields) {
    std::string text = "; fix file written by a test\n";
    for (const auto& [k, v] : fields)
        text += k + "=" + v + "\n";
    dos::make_dir("C:\\TENDRO");
    dos::write_text_file("C:\\TENDRO\\" + file, text);
}

} // namespace servane_test
