#!/usr/bin/env bash
# Shows that no SQL text in the program is built from input: every SQL text that reaches
# SQLite (the second argument of sqlite3_prepare*/sqlite3_exec) must be a string literal or
# a constant initialised with literals only. Where it is a `const char*` parameter of a
# helper (the SQLite layer's Connection::Prepare and Exec, SqliteDb::Read), every call of that
# helper is traced back the same way, to a literal or a constant. Values reach SQL only as bound
# parameters (sqlite3_bind_*). Formatted SQL (sqlite3_mprintf and friends) and Qt's SQL
# module are refused outright.
#
# Usage: tools/check_sql.sh [source folder, default src]. Prints one line per SQL sink with
# where its text comes from; exits 1 when any text is not a constant.
# tools/build_db.cpp is outside the scope: it runs at build time over the repository's own
# data/ files, never over user input.
set -euo pipefail
cd "$(dirname "$0")/.."
exec python3 - "${1:-src}" <<'PY'
import pathlib, re, sys

root = pathlib.Path(sys.argv[1])
files = {p: p.read_text(errors="replace") for p in sorted(root.rglob("*")) if p.suffix in (".h", ".cpp")}

LITERALS = r'(?:"(?:[^"\\\n]|\\.)*"\s*)+'
# The SQLite layer calls the library through the table of its loaded functions: Lib().exec.
SINKS = re.compile(r'(?:\bsqlite3_|\bLib\(\)\.)(prepare(?:_v2|_v3)?|prepare16(?:_v2|_v3)?|exec)\s*\(')
FORBIDDEN = re.compile(r'(?:\bsqlite3_|\bLib\(\)\.)(v?mprintf|v?snprintf)\b|\bQSql\w*|\bstr_printf\b')

def strip_comments(text):
    # Blank out comments, keep offsets and string literals.
    out, i, n = [], 0, len(text)
    while i < n:
        if text.startswith("//", i):
            j = text.find("\n", i); j = n if j < 0 else j
            out.append(" " * (j - i)); i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2); j = n if j < 0 else j + 2
            out.append(re.sub(r"[^\n]", " ", text[i:j])); i = j
        elif text[i] == '"':
            j = i + 1
            while j < n and text[j] != '"':
                j += 2 if text[j] == "\\" else 1
            out.append(text[i:j + 1]); i = j + 1
        else:
            out.append(text[i]); i += 1
    return "".join(out)

files = {p: strip_comments(t) for p, t in files.items()}

def arguments(text, open_paren):
    """Top-level arguments of the call whose "(" is at open_paren."""
    depth, i, start, args = 0, open_paren, open_paren + 1, []
    while i < len(text):
        c = text[i]
        if c == '"':
            i += 1
            while text[i] != '"':
                i += 2 if text[i] == "\\" else 1
        elif c in "([{":
            depth += 1
        elif c in ")]}":
            depth -= 1
            if depth == 0:
                args.append(text[start:i].strip())
                return args
        elif c == "," and depth == 1:
            args.append(text[start:i].strip()); start = i + 1
        i += 1
    return args

def line_of(text, pos):
    return text.count("\n", 0, pos) + 1

def constant(path, name):
    m = re.search(r'\b(?:constexpr|const)\s+(?:const\s+)?char\s*(?:\*\s*(?:const\s+)?%s|%s\s*\[\s*\])\s*=\s*(%s);'
                  % (re.escape(name), re.escape(name), LITERALS), files[path])
    return m is not None

def split_params(text):
    """A parameter list split at the commas outside <...> (std::array<T, N>&)."""
    params, depth, start = [], 0, 0
    for i, c in enumerate(text):
        depth += c == "<"
        depth -= c == ">"
        if c == "," and depth == 0:
            params.append(text[start:i].strip()); start = i + 1
    params.append(text[start:].strip())
    return [p for p in params if p]

def enclosing_parameter(path, pos, name):
    """(function name, parameter index) when name is a `const char*` parameter of the
    function whose body holds pos."""
    text = files[path]
    best = None
    for m in re.finditer(r'\b(\w+)\s*\(([^()]*)\)\s*(?:const\s*)?(?:noexcept\s*)?(?::[^{;]*)?\{', text[:pos]):
        params = split_params(m.group(2))
        for i, p in enumerate(params):
            if re.fullmatch(r'const\s+char\s*\*\s*%s' % re.escape(name), p):
                best = (m.group(1), i, len(params))
                break
        else:
            continue
    return best

def call_sites(func, index, nparams):
    """Calls of func anywhere: f(...), obj.f(...), obj->f(...), and Type var(...) for a
    constructor, that pass argument index and at most nparams arguments (the others may be
    defaulted). Calls with another count are other overloads."""
    pat = re.compile(r'(?<![~\w])%s(?:\s+\w+)?\s*\(' % re.escape(func))
    for path, text in files.items():
        for m in pat.finditer(text):
            args = arguments(text, m.end() - 1)
            if not index < len(args) <= nparams:
                continue
            if any(re.search(r'\bconst\s+char\s*\*', a) for a in args):
                continue  # the declaration or definition itself
            yield path, m.start(), args

def trace(path, pos, expr, depth=0):
    """Where the SQL text expr comes from; raises ValueError when it is not constant."""
    here = "%s:%d" % (path, line_of(files[path], pos))
    if re.fullmatch(LITERALS, expr):
        return "literal"
    if re.fullmatch(r'\w+', expr):
        if constant(path, expr):
            return "constant %s" % expr
        param = enclosing_parameter(path, pos, expr)
        if param and depth < 6:
            func, index, nparams = param
            sources = []
            sites = list(call_sites(func, index, nparams))
            if not sites:
                raise ValueError("%s: %s, parameter of %s, which nothing calls" % (here, expr, func))
            for p, at, args in sites:
                sources.append(trace(p, at, args[index], depth + 1))
            return "parameter %s of %s <- {%s}" % (expr, func, ", ".join(sorted(set(sources))))
    raise ValueError("%s: SQL text '%s' is not a literal or a constant" % (here, expr))

failures, sinks = [], 0
for path, text in files.items():
    for m in FORBIDDEN.finditer(text):
        failures.append("%s:%d: %s builds SQL from values" % (path, line_of(text, m.start()), m.group(0)))
    for m in SINKS.finditer(text):
        args = arguments(text, m.end() - 1)
        sinks += 1
        where = "%s:%d sqlite3_%s" % (path, line_of(text, m.start()), m.group(1))
        try:
            print("ok   %s: %s" % (where, trace(path, m.start(), args[1] if len(args) > 1 else "")))
        except ValueError as e:
            failures.append("%s: %s" % (where, e))

for f in failures:
    print("FAIL " + f)
if sinks == 0:
    print("FAIL no SQLite calls found under %s: is the path right?" % root)
    sys.exit(1)
print("%d SQL call sites, %d not constant" % (sinks, len(failures)))
sys.exit(1 if failures else 0)
PY
