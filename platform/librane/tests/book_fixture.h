// Test support: a fresh machine root with a library session, books compiled
// from source text into drive C:, and readable forms of records and values.
#pragma once

#include "librane.h"
#include "machine_fixture.h"

#include <string>
#include <vector>

namespace librane_test {

// The bytes of a host file, empty when it cannot be read.
std::string file_text(const std::string& host_path);

class BookTest : public w16test::MachineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Compiles the source (the test fails on errors) to C:\<name>; returns the
    // DOS path.
    std::string make_book(const std::string& name, const std::string& source);
    // Opens a book; the test fails when it does not open.
    LBRDOC open(const std::string& dos_path);

    // The next record's units 1..c as text, or "<rc N>" when the read fails.
    std::string read(LBRDOC doc, uint32_t context = 0);
    // The value of a find, or "<rc N>".
    std::string find(LBRDOC doc, const char* tag, uint16_t flag = 0);
    std::string find_from(LBRDOC doc, const char* tag);

    static std::u16string units(const std::string& text);
    static std::string text(const uint16_t* units);

    LBRSESSION m_session { 0 };
};

} // namespace librane_test
