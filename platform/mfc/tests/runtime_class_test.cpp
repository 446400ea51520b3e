// Run-time classes: names, the derivation chain, a class that reports its
// base, creation by class and the dump of an object.
#include "machine_fixture.h"

#include "afx.h"

#include <memory>

namespace {

// Sets up small classes with rising levels of run-time support and queries the CRuntimeClass
// records that the macros build for them. This one has a name and a base but cannot be created by
// class, CCircle adds creation, and CPicture adds serialization. The tests compare records by
// address, follow the base pointers, create objects through the records and dump one to a file.
class CShape : public CObject {
    DECLARE_DYNAMIC(CShape)
};
IMPLEMENT_DYNAMIC(CShape, CObject)

class CCircle : public CShape {
    DECLARE_DYNCREATE(CCircle)
public:
    // CreateObject passes no arguments, so a creatable class needs a default constructor.
    CCircle() = default;
};
// The second argument becomes m_pBaseClass, the link IsKindOf follows, so it must name the direct
// base.
IMPLEMENT_DYNCREATE(CCircle, CShape)

// Declares no run-time class of its own, so it reports its base's.
class CRing : public CCircle {};

class CPicture : public CObject {
    DECLARE_SERIAL(CPicture)
public:
    CPicture() = default;
};
// The 0 is the schema number, read back below as m_wSchema. Zero is a valid schema and still
// counts as serializable.
IMPLEMENT_SERIAL(CPicture, CObject, 0)

using RuntimeClassTest = w16test::MachineTest;

TEST_F(RuntimeClassTest, ClassesReportTheirNamesAndBases) {
    CCircle circle;
    CRing ring;
    EXPECT_STREQ(circle.GetRuntimeClass()->m_lpszClassName, "CCircle");
    EXPECT_STREQ(ring.GetRuntimeClass()->m_lpszClassName, "CCircle");
    // Each class has a single record, so comparing addresses is enough to compare classes.
    EXPECT_EQ(ring.GetRuntimeClass(), RUNTIME_CLASS(CCircle));
    EXPECT_EQ(RUNTIME_CLASS(CCircle)->m_pBaseClass, RUNTIME_CLASS(CShape));
    EXPECT_EQ(RUNTIME_CLASS(CShape)->m_pBaseClass, RUNTIME_CLASS(CObject));
    // CObject ends the chain; its null base is what stops a walk upward.
    EXPECT_EQ(RUNTIME_CLASS(CObject)->m_pBaseClass, nullptr);
    EXPECT_EQ(RUNTIME_CLASS(CCircle)->m_nObjectSize, static_cast<int>(sizeof(CCircle)));
    EXPECT_STREQ(CStringList().GetRuntimeClass()->m_lpszClassName, "CStringList");
    EXPECT_STREQ(CFileException().GetRuntimeClass()->m_pBaseClass->m_lpszClassName, "CException");
}

TEST_F(RuntimeClassTest, IsKindOfWalksUpTheChainOnly) {
    CCircle circle;
    // Asking through a base reference shows that the answer comes from the object's own class, not
    // from the reference's type.
    const CObject& as_object = circle;
    EXPECT_TRUE(as_object.IsKindOf(RUNTIME_CLASS(CCircle)));
    EXPECT_TRUE(as_object.IsKindOf(RUNTIME_CLASS(CShape)));
    EXPECT_TRUE(as_object.IsKindOf(RUNTIME_CLASS(CObject)));
    EXPECT_FALSE(as_object.IsKindOf(RUNTIME_CLASS(CPicture)));
    CShape shape;
    EXPECT_FALSE(shape.IsKindOf(RUNTIME_CLASS(CCircle)));
    CObList list;
    EXPECT_FALSE(list.IsKindOf(RUNTIME_CLASS(CObArray)));
}

TEST_F(RuntimeClassTest, CreateObjectMakesCreatableClassesOnly) {
    // CreateObject returns a heap object that the caller owns, hence the unique_ptr.
    std::unique_ptr<CObject> made(RUNTIME_CLASS(CCircle)->CreateObject());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetRuntimeClass(), RUNTIME_CLASS(CCircle));
    // A class without creation support yields null, so there is nothing to delete.
    EXPECT_EQ(RUNTIME_CLASS(CShape)->CreateObject(), nullptr);
    std::unique_ptr<CObject> picture(RUNTIME_CLASS(CPicture)->CreateObject());
    EXPECT_TRUE(picture && picture->IsSerializable());
    EXPECT_FALSE(made->IsSerializable());
    EXPECT_EQ(RUNTIME_CLASS(CPicture)->m_wSchema, 0u);
}

TEST_F(RuntimeClassTest, ClassesAreFoundByTheirExactName) {
    EXPECT_EQ(CRuntimeClass::FromName("CPicture"), RUNTIME_CLASS(CPicture));
    EXPECT_EQ(CRuntimeClass::FromName("CObject"), RUNTIME_CLASS(CObject));
    EXPECT_EQ(CRuntimeClass::FromName("cpicture"), nullptr);
    EXPECT_EQ(CRuntimeClass::FromName("CNothing"), nullptr);
}

TEST_F(RuntimeClassTest, DumpNamesTheClassIntoAFile) {
    CCircle circle;
    {
        // The inner block ends before the file is read back: the dump context goes first, then the
        // file, which closes it.
        CFile file("C:\\DUMP.TXT", CFile::modeCreate | CFile::modeWrite);
        CDumpContext dc(&file);
        dc << &circle << "count " << 42 << "\n";
    }
    std::string text = read_host_file("DUMP.TXT");
    // An address that varies from run to run follows the "$", so only the start of the text is
    // compared.
    EXPECT_EQ(text.rfind("a CCircle at $", 0), 0u) << text;
    EXPECT_NE(text.find("\ncount 42\n"), std::string::npos) << text;
}

} // namespace
