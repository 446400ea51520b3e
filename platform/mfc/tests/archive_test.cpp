// CArchive: little-endian numbers, raw blocks through the archive's file
// after a flush, objects with their class, and damaged archives refused.
#include "machine_fixture.h"

#include "afx.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// A picture-like object: a marker, a count and that many bytes written
// straight to the archive's file.
class CBlock : public CObject {
    DECLARE_SERIAL(CBlock)
public:
    CBlock() = default;
    void Serialize(CArchive& ar) override {
        if (ar.IsStoring()) {
            // The WORD marker and DWORD count make a six-byte header, and the block follows it.
            // For 2003 bytes it reads 42 41 D3 07 00 00.
            ar << static_cast<WORD>(0x4142) << static_cast<DWORD>(m_bytes.size());
            // The header is still in the archive's buffer here. Without the flush the direct write
            // below would put the block in the file ahead of its own header.
            ar.Flush();
            ar.GetFile()->Write(m_bytes.data(), static_cast<UINT>(m_bytes.size()));
            return;
        }
        WORD marker = 0;
        DWORD count = 0;
        ar >> marker >> count;
        m_marker = marker;
        m_bytes.resize(count);
        // When loading, the archive may have read past the header into its buffer. Flushing moves
        // the file back to the first byte not yet taken, so the direct read starts at the block
        // itself.
        ar.Flush();
        // A short read doesn't throw here; the count is kept in m_got for the test to compare with
        // 2003.
        m_got = ar.GetFile()->Read(m_bytes.data(), count);
    }
    std::string m_bytes;
    WORD m_marker { 0 };
    UINT m_got { 0 };
};
// Schema 0 is what a stored CBlock must carry; the damaged record with schema 1 is refused because
// of it.
IMPLEMENT_SERIAL(CBlock, CObject, 0)

class CPair : public CObject {
    DECLARE_SERIAL(CPair)
public:
    CPair() = default;
    void Serialize(CArchive& ar) override {
        if (ar.IsStoring()) {
            ar << m_first << m_second << m_value;
        } else {
            ar >> m_first >> m_second >> m_value;
        }
    }
    // Neither pointer is owned. Both may name one object, so whoever loads a pair must delete that
    // object once.
    CObject* m_first { nullptr };
    CObject* m_second { nullptr };
    LONG m_value { 0 };
};
IMPLEMENT_SERIAL(CPair, CObject, 2)

using ArchiveTest = w16test::MachineTest;

// The cause of the archive exception that `step` throws; none without one.
template <class Step>
int archive_cause(Step step) {
    // A step that throws nothing leaves this value, so a missing refusal shows up as a wrong
    // cause.
    int cause = CArchiveException::none;
    TRY {
        step();
    }
    CATCH(CArchiveException, e) {
        cause = e->m_cause;
    }
    END_CATCH
    return cause;
}

TEST_F(ArchiveTest, NumbersAreStoredLittleEndian) {
    {
        // The block's end matters: the archive is destroyed before the file, so its buffer reaches
        // a file that is still open, and both are finished before the bytes are read back.
        CFile file("C:\\NUMBERS.DAT", CFile::modeCreate | CFile::modeWrite);
        CArchive ar(&file, CArchive::store);
        ar << static_cast<WORD>(0x4142) << static_cast<DWORD>(0x01020304) << static_cast<BYTE>(0xEE)
           << static_cast<LONG>(-2);
    }
    // Eleven bytes: 2 for the WORD, 4 for the DWORD, 1 for the BYTE and 4 for the LONG, where -2
    // becomes FE FF FF FF.
    EXPECT_EQ(read_host_file("NUMBERS.DAT"), std::string("\x42\x41\x04\x03\x02\x01\xEE\xFE\xFF\xFF\xFF", 11));
    CFile file("C:\\NUMBERS.DAT", CFile::modeRead);
    CArchive ar(&file, CArchive::load);
    EXPECT_TRUE(ar.IsLoading());
    WORD w = 0;
    DWORD dw = 0;
    BYTE by = 0;
    LONG l = 0;
    ar >> w >> dw >> by >> l;
    EXPECT_EQ(w, 0x4142);
    EXPECT_EQ(dw, 0x01020304u);
    EXPECT_EQ(by, 0xEE);
    EXPECT_EQ(l, -2);
    // The four reads above used up all eleven bytes, so one more WORD meets the end.
    EXPECT_EQ(archive_cause([&] { ar >> w; }), CArchiveException::endOfFile);
}

TEST_F(ArchiveTest, RawBlocksGoStraightToTheFileAfterAFlush) {
    CBlock stored;
    stored.m_bytes = std::string(2000, 'p') + "end";
    {
        CFile file("C:\\PICTURE.DAT", CFile::modeCreate | CFile::modeWrite);
        CArchive ar(&file, CArchive::store);
        // Calling Serialize directly writes no class record, so the file starts with the marker
        // itself.
        stored.Serialize(ar);
        ar << static_cast<WORD>(7); // after the block
    }
    std::string bytes = read_host_file("PICTURE.DAT");
    ASSERT_EQ(bytes.size(), 2u + 4u + 2003u + 2u);
    EXPECT_EQ(bytes.substr(0, 6), std::string("\x42\x41\xD3\x07\x00\x00", 6));
    // The block starts at offset 6; from its byte 1990 there are ten p's left of the 2000, then
    // "end".
    EXPECT_EQ(bytes.substr(6 + 1990, 13), "ppppppppppend");

    CFile file("C:\\PICTURE.DAT", CFile::modeRead);
    CArchive ar(&file, CArchive::load);
    CBlock loaded;
    loaded.Serialize(ar);
    EXPECT_EQ(loaded.m_marker, 0x4142);
    EXPECT_EQ(loaded.m_got, 2003u);
    EXPECT_EQ(loaded.m_bytes, stored.m_bytes);
    WORD after = 0;
    // This works only if the archive resumes reading where the direct read left the file.
    ar >> after;
    EXPECT_EQ(after, 7);
}

TEST_F(ArchiveTest, ObjectsComeBackWithTheirClassAndIdentity) {
    {
        auto block = std::make_unique<CBlock>();
        block->m_bytes = "bits";
        CPair pair;
        pair.m_first = block.get();
        pair.m_second = block.get(); // the same object twice
        pair.m_value = 99;
        CFile file("C:\\OBJECTS.DAT", CFile::modeCreate | CFile::modeWrite);
        CArchive ar(&file, CArchive::store);
        ar << &pair << static_cast<CObject*>(nullptr);
    }
    CFile file("C:\\OBJECTS.DAT", CFile::modeRead);
    CArchive ar(&file, CArchive::load);
    CPair* pair = nullptr;
    // Starts non-null, so that the null check below proves the load wrote to it.
    CObject* none = &file;
    ar >> pair;
    ar >> none;
    // Taken over before the assertions, so a failed one doesn't leak the pair.
    std::unique_ptr<CPair> owned(pair);
    ASSERT_NE(pair, nullptr);
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(pair->m_value, 99);
    ASSERT_NE(pair->m_first, nullptr);
    EXPECT_EQ(pair->m_first, pair->m_second);
    // One owner for both members, since they were just shown to be the same object.
    std::unique_ptr<CObject> block(pair->m_first);
    ASSERT_TRUE(block->IsKindOf(RUNTIME_CLASS(CBlock)));
    EXPECT_EQ(static_cast<CBlock*>(block.get())->m_bytes, "bits");
}

// Writes a hand-made object record: the new-class tag, schema, name.
std::string class_record(WORD schema, const std::string& name) {
    // Schema and name length follow the tag as two bytes each, low byte first, and the name has no
    // terminator. Schema 1 with "CBlock" gives FF FF 01 00 06 00 and six letters. The length's
    // high byte is fixed at zero, so names must stay under 256 characters.
    std::string bytes("\xFF\xFF", 2);
    bytes += static_cast<char>(schema & 0xFF);
    bytes += static_cast<char>(schema >> 8);
    bytes += static_cast<char>(name.size());
    bytes += '\0';
    return bytes + name;
}

TEST_F(ArchiveTest, DamagedObjectRecordsAreRefused) {
    struct Case {
        const char* what;
        std::string bytes;
        int cause;
    };
    // Each record breaks one thing. "CBl" is a complete record naming a class that doesn't exist,
    // while the cut "CBlock" keeps its length of six but only two letters, so it runs out of file.
    // The CPair record has the right schema and fails because a CBlock was asked for.
    const Case cases[] = {
        { "unknown class", class_record(0, "CNothing"), CArchiveException::badClass },
        { "other schema", class_record(1, "CBlock"), CArchiveException::badSchema },
        { "not serial", class_record(CRuntimeClass::NOT_SERIAL, "CObList"), CArchiveException::badClass },
        { "not the kind asked for", class_record(2, "CPair") + std::string(10, '\0'), CArchiveException::badClass },
        { "reference to nothing", std::string("\x05\x00", 2), CArchiveException::badIndex },
        { "class reference to nothing", std::string("\x03\x80", 2), CArchiveException::badIndex },
        { "cut short", class_record(0, "CBl"), CArchiveException::badClass },
        { "cut in the name", class_record(0, "CBlock").substr(0, 8), CArchiveException::endOfFile },
    };
    for (const Case& c : cases) {
        write_host_file("BAD.DAT", c.bytes);
        CFile file("C:\\BAD.DAT", CFile::modeRead);
        CArchive ar(&file, CArchive::load);
        int cause = archive_cause([&] {
            CBlock* block = nullptr;
            ar >> block;
            // Reached only if a record loads after all; the cause then stays none and the case
            // fails.
            delete block;
        });
        EXPECT_EQ(cause, c.cause) << c.what;
    }
}

TEST_F(ArchiveTest, AnArchiveRefusesTheOtherDirection) {
    // The file itself allows both directions, so the refusal must come from the archive.
    CFile file("C:\\DIR.DAT", CFile::modeCreate | CFile::modeReadWrite);
    CArchive ar(&file, CArchive::store);
    WORD w = 0;
    EXPECT_EQ(archive_cause([&] { ar >> w; }), CArchiveException::writeOnly);
}

} // namespace
