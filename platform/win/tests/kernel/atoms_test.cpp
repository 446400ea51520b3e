// Local and global atoms: case-insensitive names, reference counts, integer
// atoms.
#include <windows.h>

#include "machine_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One row per atom table, each holding its four functions, so a test body written once runs
// against the local and then the global set. add and find have the same type, so the compiler
// would not notice the two swapped in a row.
struct AtomCalls {
    const char* name;
    ATOM (*add)(LPCSTR);
    ATOM (*find)(LPCSTR);
    UINT (*get)(ATOM, LPSTR, int);
    ATOM (*remove)(ATOM);
};

const AtomCalls TABLES[] = {
    { "local", AddAtom, FindAtom, GetAtomName, DeleteAtom },
    { "global", GlobalAddAtom, GlobalFindAtom, GlobalGetAtomName, GlobalDeleteAtom },
};

// Global atoms may live on the desktop: a fresh machine root each.
class Atoms : public w16test::MachineTest {};

// Turns a zero result into an empty string, so a deleted atom compares equal to "". The string is
// built from the returned count rather than from the terminator, which puts the count under test
// too. size must not exceed the 256 bytes of buf.
std::string name_of(const AtomCalls& t, ATOM a, int size = 256) {
    char buf[256] = "unchanged";
    UINT n = t.get(a, buf, size);
    return n ? std::string(buf, n) : std::string();
}

TEST_F(Atoms, CaseInsensitiveAndReferenceCounted) {
    for (const AtomCalls& t : TABLES) {
        SCOPED_TRACE(t.name);
        ATOM a = t.add("Book-Link");
        ASSERT_GE(a, 0xC000);
        EXPECT_EQ(t.add("BOOK-LINK"), a);
        EXPECT_EQ(t.find("book-link"), a);
        EXPECT_EQ(name_of(t, a), "Book-Link");
        // A size of 5 leaves room for four characters and the terminator.
        EXPECT_EQ(name_of(t, a, 5), "Book");

        // The two adds above left two references: the first remove drops one, the second frees the
        // atom. Zero means success, and a refused remove gives the atom back.
        EXPECT_EQ(t.remove(a), 0);
        EXPECT_EQ(t.find("Book-Link"), a); // one reference left
        EXPECT_EQ(t.remove(a), 0);
        EXPECT_EQ(t.find("Book-Link"), 0);
        EXPECT_EQ(t.remove(a), a);          // already gone
        EXPECT_EQ(name_of(t, a), "");
    }
}

TEST_F(Atoms, IntegerAtomsAndInvalidNames) {
    for (const AtomCalls& t : TABLES) {
        SCOPED_TRACE(t.name);
        EXPECT_EQ(t.add("#123"), 123);
        EXPECT_EQ(t.find("#123"), 123);
        EXPECT_EQ(t.add(MAKEINTATOM(77)), 77);
        EXPECT_EQ(name_of(t, 123), "#123");
        EXPECT_EQ(t.remove(123), 0);
        EXPECT_EQ(t.add("#0"), 0);
        EXPECT_EQ(t.add("#49152"), 0);       // 0xC000 is no integer atom
        EXPECT_EQ(t.add(""), 0);
        EXPECT_EQ(t.add(std::string(256, 'n').c_str()), 0);
        // 255 characters is the longest name accepted; the 256 just above are one too many.
        ATOM longest = t.add(std::string(255, 'n').c_str());
        EXPECT_NE(longest, 0);
        EXPECT_EQ(name_of(t, longest).size(), 255u);
        t.remove(longest);
        ATOM not_integer = t.add("#12x");
        EXPECT_GE(not_integer, 0xC000);       // a string atom
        t.remove(not_integer);
    }
}

TEST_F(Atoms, LocalAndGlobalTablesAreSeparate) {
    ATOM local = AddAtom("OnlyLocal");
    ASSERT_NE(local, 0);
    EXPECT_EQ(GlobalFindAtom("OnlyLocal"), 0);
    DeleteAtom(local);
}

TEST_F(Atoms, FreedValueComesBackAfterOthers) {
    ATOM a = GlobalAddAtom("first");
    GlobalDeleteAtom(a);
    // The first value is already free here, so a table that reused the lowest free value would
    // return it again.
    ATOM b = GlobalAddAtom("second");
    EXPECT_NE(a, b);
    GlobalDeleteAtom(b);
}

} // namespace
