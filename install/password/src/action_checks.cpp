// The dialog's checks before password age or a change; the upper-cased
// copies they compare are wiped as they go.
#include "action_checks.h"

namespace kelvan {

namespace {

constexpr WORD MSG_NO_DOMAIN = 4904;
constexpr WORD MSG_SAME_PASSWORD = 4905;
constexpr WORD MSG_AGAIN_DIFFERS = 4906;
constexpr WORD MSG_NO_USER_ID = 4912;

bool is_blank(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

} // namespace

std::optional<CheckFailure> check_action(Action action, const ActionInput& input) {
    if (is_blank(input.user_id))
        return CheckFailure{ MSG_NO_USER_ID, CheckFocus::user_id };
    if (action == Action::change_password) {
        const SecretText new_upper = input.new_password.Upper();
        if (input.old_password.Upper() == new_upper)
            return CheckFailure{ MSG_SAME_PASSWORD, CheckFocus::new_password };
        if (!(input.again_password.Upper() == new_upper))
            return CheckFailure{ MSG_AGAIN_DIFFERS, CheckFocus::again_password };
    }
    if (input.selected_domains == 0)
        return CheckFailure{ MSG_NO_DOMAIN, CheckFocus::domain_list };
    return std::nullopt;
}

} // namespace kelvan
