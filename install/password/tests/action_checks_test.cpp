// The checks of the dialog's two actions in their order (which message,
// which field gets the focus), as a table.
#include "action_checks.h"

#include <gtest/gtest.h>

using namespace kelvan;

namespace {

constexpr CheckFailure NO_USER { 4912, CheckFocus::user_id };
constexpr CheckFailure SAME { 4905, CheckFocus::new_password };
constexpr CheckFailure AGAIN { 4906, CheckFocus::again_password };
constexpr CheckFailure NO_DOMAIN { 4904, CheckFocus::domain_list };

TEST(ActionChecks, FirstFailureInOrderWithItsFocus) {
    struct Case {
        Action action;
        const char* user;
        const char* old_pw;
        const char* new_pw;
        const char* again;
        std::size_t domains;
        std::optional<CheckFailure> failure;
    } cases[] = {
        // every check fails: the user id comes first, for both actions
        { Action::change_password, "  ", "A", "A", "B", 0, NO_USER },
        { Action::check_age, "", "", "", "", 0, NO_USER },
        // then old against new (letter case ignored), then the repetition
        { Action::change_password, " ALICE ", "secret1", "SECRET1", "X", 0, SAME },
        { Action::change_password, "ALICE", "OLD1", "new2", "NEW3", 0, AGAIN },
        { Action::change_password, "ALICE", "OLD1", "new2", "NEW2", 0, NO_DOMAIN },
        { Action::change_password, "ALICE", "OLD1", "new2", "NEW2", 2, std::nullopt },
        // empty passwords are left to the domain's rules
        { Action::change_password, "ALICE", "OLD1", "", "", 1, std::nullopt },
        { Action::change_password, "ALICE", "", "", "", 1, SAME },
        // password age checks only the user id and the domains
        { Action::check_age, "ALICE", "SAME", "SAME", "OTHER", 0, NO_DOMAIN },
        { Action::check_age, "ALICE", "SAME", "SAME", "OTHER", 1, std::nullopt },
        // the code page's capitals: é and É are one letter
        { Action::change_password, "ALICE", "caf\xe9", "CAF\xc9", "CAF\xc9", 1, SAME },
    };
    for (const Case& c : cases) {
        const SecretText old_pw(c.old_pw), new_pw(c.new_pw), again(c.again);
        const std::optional<CheckFailure> got =
            check_action(c.action, ActionInput { c.user, old_pw, new_pw, again, c.domains });
        EXPECT_EQ(got.has_value(), c.failure.has_value()) << c.user << "/" << c.domains;
        if (got && c.failure) {
            EXPECT_EQ(got->message, c.failure->message) << c.user << "/" << c.domains;
            EXPECT_EQ(got->focus, c.failure->focus) << c.user << "/" << c.domains;
        }
    }
}

TEST(SecretTextCopies, UpperAndTrimmedAreCopiesOfTheirOwn) {
    SecretText typed(" pass word ");
    EXPECT_EQ(typed.Upper().Trimmed().view(), "PASS WORD");
    EXPECT_EQ(SecretText("   ").Trimmed().view(), "");
    EXPECT_EQ(typed.view(), " pass word ");
    const SecretText moved(std::move(typed));
    EXPECT_EQ(moved.view(), " pass word ");
    EXPECT_TRUE(typed.empty());
}

} // namespace
