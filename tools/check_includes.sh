#!/usr/bin/env bash
# The include check: layering of the includes, and every header compiling on its own.
exec python3 "$(dirname "$0")/check_includes.py" "$@"
