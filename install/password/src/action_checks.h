// The checks of the dialog's two actions, in their order: which message a
// failure shows and which field gets the focus.
#pragma once

#include "secret_text.h"
#include "win/types.h"

#include <cstddef>
#include <optional>
#include <string_view>

namespace kelvan {

enum class Action { check_age, change_password };

// The field a failed check hands the focus to.
enum class CheckFocus { user_id, new_password, again_password, domain_list };

struct CheckFailure {
    WORD message;
    CheckFocus focus;
    friend bool operator==(const CheckFailure&, const CheckFailure&) = default;
};

// What the user filled in when the action's button was pressed.
struct ActionInput {
    std::string_view user_id;
    const SecretText& old_password;
    const SecretText& new_password;
    const SecretText& again_password;
    std::size_t selected_domains;
};

// The first check that fails, none when the action may go on. The user id
// must not be blank; for a change the old and new passwords must differ and
// the new one match its repetition, letter case ignored; at least one domain
// must be selected. Empty passwords pass: the domain's rules judge them.
std::optional<CheckFailure> check_action(Action action, const ActionInput& input);

} // namespace kelvan
