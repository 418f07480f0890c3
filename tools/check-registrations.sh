#!/usr/bin/env bash
# Every DESCRIBE_COMPONENT(X), RESET_STATICS(X) and INSTALL_STATICS(X) under src/ and tests/ must be listed in a
# module (REGISTER_COMPONENT(X), REGISTER_STATICS(X) or REGISTER_RUN_STATE(X), INSTALL_AT_REGISTRATION(X)); one
# that is not would never run. Lists each one missing.
cd "$(dirname "$0")/.." || exit 2
status=0
while IFS=: read -r file line text; do
    kind=${text%%(*}
    name=$(sed -E 's/^[A-Z_]+\(([A-Za-z0-9_]+)\).*/\1/' <<<"$text")
    register=REGISTER_COMPONENT
    [ "$kind" = RESET_STATICS ] && register=REGISTER_STATICS
    [ "$kind" = INSTALL_STATICS ] && register=INSTALL_AT_REGISTRATION
    if ! grep -rqF "$register($name);" src tests && ! { [ "$kind" = RESET_STATICS ] && grep -rqF "REGISTER_RUN_STATE($name);" src tests; }; then
        echo "$file:$line: $kind($name) is not registered: add $register($name); to its folder's module" >&2
        status=1
    fi
done < <(grep -rnE '^(DESCRIBE_COMPONENT|RESET_STATICS|INSTALL_STATICS)\(' src tests --include=*.cpp)
exit $status
