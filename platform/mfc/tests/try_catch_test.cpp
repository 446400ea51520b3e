// TRY/CATCH over C++ exceptions: handlers chosen by class, caught objects
// deleted, THROW_LAST passing on, other classes passing through.
#include "machine_fixture.h"

#include "afx.h"

namespace {

// Counts the live objects, so a test sees that handlers delete them.
class CCountedException : public CFileException {
public:
    // Every construction is matched by the decrement in the destructor, so a count of 0 after a
    // handler means that the exception was deleted.
    CCountedException() : CFileException(accessDenied, 5) { ++live; }
    ~CCountedException() override { --live; }
    static inline int live = 0;
};

using TryCatchTest = w16test::MachineTest;

TEST_F(TryCatchTest, TheFirstMatchingHandlerRunsAndDeletesTheException) {
    const char* handled = "none";
    TRY {
        THROW(new CCountedException);
    }
    CATCH(CResourceException, e) {
        handled = "resource";
    }
    AND_CATCH(CFileException, e) {
        handled = e->m_cause == CFileException::accessDenied ? "file" : "file, wrong cause";
    }
    // This would match as well, since CException is a base of CFileException, but handlers are
    // tried in order and the one above has already run.
    AND_CATCH(CException, e) {
        handled = "any";
    }
    // Closes the handler chain; the caught object is deleted on leaving the handler, so no handler
    // here deletes it.
    END_CATCH
    EXPECT_STREQ(handled, "file");
    EXPECT_EQ(CCountedException::live, 0);
}

TEST_F(TryCatchTest, ExceptionsOfOtherClassesPassOn) {
    bool outer = false;
    try {
        TRY {
            AfxThrowResourceException();
        }
        CATCH(CFileException, e) {
            ADD_FAILURE() << "a resource exception reached the file handler";
        }
        END_CATCH
    } catch (CResourceException* e) {
        outer = true;
        // A plain C++ catch lacks the cleanup of the macros, so the object must be deleted by
        // hand.
        delete e;
    }
    EXPECT_TRUE(outer);
}

TEST_F(TryCatchTest, ThrowLastHandsTheSameObjectOutward) {
    CException* inner = nullptr;
    CException* outer = nullptr;
    TRY {
        TRY {
            THROW(new CCountedException);
        }
        CATCH_ALL(e) {
            inner = e;
            // Passes the caught object on without the inner handler deleting it; otherwise the
            // outer handler would hold a dangling pointer.
            THROW_LAST();
        }
        END_CATCH_ALL
    }
    CATCH(CFileException, e) {
        outer = e;
        // One live object means that it was neither copied nor deleted on its way out.
        EXPECT_EQ(CCountedException::live, 1);
    }
    END_CATCH
    EXPECT_EQ(inner, outer);
    EXPECT_EQ(CCountedException::live, 0);
}

TEST_F(TryCatchTest, AHandlerMayHoldATryOfItsOwn) {
    int inner_cause = CFileException::none;
    TRY {
        THROW(new CCountedException);
    }
    CATCH(CFileException, e) {
        TRY {
            AfxThrowFileException(CFileException::diskFull, 0);
        }
        // This e hides the outer one until the inner END_CATCH; after that, the name means the
        // first exception again.
        CATCH(CFileException, e) {
            inner_cause = e->m_cause;
        }
        END_CATCH
        EXPECT_EQ(e->m_cause, CFileException::accessDenied); // the outer one is still held
        // The inner exception is a plain CFileException and is not counted, so the 1 is the outer
        // object, still alive after the inner cleanup.
        EXPECT_EQ(CCountedException::live, 1);
    }
    END_CATCH
    EXPECT_EQ(inner_cause, CFileException::diskFull);
    EXPECT_EQ(CCountedException::live, 0);
}

} // namespace
