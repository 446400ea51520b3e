// Test double of the maintenance dialog's boxes: records every box with its
// number and inserts and answers questions from a script (no by default).
#pragma once

#include "maintenance_boxes.h"

#include <deque>
#include <string>
#include <vector>

namespace tendrow_test {

struct Shown {
    char kind; // 'e' error, 'i' information, 'q' question
    WORD number;
    std::string insert1, insert2;
    bool operator==(const Shown&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Shown& s) {
    return os << s.kind << s.number << "(" << s.insert1 << "," << s.insert2 << ")";
}

class BoxRecord : public tendrow::MaintenanceBoxes {
public:
    void error(WORD number, const std::string& i1, const std::string& i2) override {
        shown.push_back({ 'e', number, i1, i2 });
    }
    void info(WORD number, const std::string& i1) override { shown.push_back({ 'i', number, i1, {} }); }
    bool ask(WORD number, const std::string& i1) override {
        shown.push_back({ 'q', number, i1, {} });
        if (answers.empty())
            return false;
        const bool yes = answers.front();
        answers.pop_front();
        return yes;
    }
    std::vector<Shown> shown;
    std::deque<bool> answers;
};

} // namespace tendrow_test
