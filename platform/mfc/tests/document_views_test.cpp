// A document's views: added in order, every view but the sender told of a
// change with its hints, a view's own update that updates the views again,
// and a view removed meanwhile left out.
#include "app_fixture.h"

#include <functional>
#include <string>

namespace {

std::vector<std::string> g_told;

class CHintDoc : public CDocument {};

class CHintView : public CView {
public:
    explicit CHintView(const char* name) : m_name(name) {}
    std::string m_name;
    // What the view does when told hint 1.
    std::function<void()> onFirstHint;

protected:
    void OnDraw(CDC*) override {}
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override {
        std::string from = pSender ? static_cast<CHintView*>(pSender)->m_name : "none";
        g_told.push_back(m_name + ":" + std::to_string(lHint) + " from " + from + (pHint ? " +object" : ""));
        if (lHint == 1 && onFirstHint)
            onFirstHint();
    }
};

using DocumentViewsTest = mfctest::AppTest;

TEST_F(DocumentViewsTest, UpdatesSkipTheSenderAndMayNest) {
    g_told.clear();
    CHintDoc doc;
    doc.m_bAutoDelete = FALSE;
    CHintView a("A"), b("B"), c("C");
    doc.AddView(&a);
    doc.AddView(&b);
    doc.AddView(&c);
    std::vector<std::string> order;
    for (POSITION pos = doc.GetFirstViewPosition(); pos;)
        order.push_back(static_cast<CHintView*>(doc.GetNextView(pos))->m_name);
    EXPECT_EQ(order, (std::vector<std::string> { "A", "B", "C" }));
    EXPECT_EQ(a.GetDocument(), &doc);

    // A, told hint 1 by B, tells the others hint 2 before C hears hint 1.
    a.onFirstHint = [&] { doc.UpdateAllViews(&a, 2); };
    CHintDoc hintObject;
    doc.UpdateAllViews(&b, 1, &hintObject);
    EXPECT_EQ(g_told, (std::vector<std::string> { "A:1 from B +object", "B:2 from A", "C:2 from A", "C:1 from B +object" }));

    // A view removed by an earlier view's update is not told.
    g_told.clear();
    a.onFirstHint = [&] { doc.RemoveView(&c); };
    doc.UpdateAllViews(nullptr, 1);
    EXPECT_EQ(g_told, (std::vector<std::string> { "A:1 from none", "B:1 from none" }));
    EXPECT_EQ(c.GetDocument(), nullptr);
}

TEST_F(DocumentViewsTest, TheLastViewGoingClosesAnAutoDeletingDocument) {
    struct CCountedDoc : CDocument {
        bool* deleted;
        explicit CCountedDoc(bool* d) : deleted(d) {}
        ~CCountedDoc() override { *deleted = true; }
    };
    bool deleted = false;
    auto* doc = new CCountedDoc(&deleted);
    {
        CHintView only("only");
        doc->AddView(&only);
    } // the view's end removes it from the document
    EXPECT_TRUE(deleted);
}

} // namespace
