# The text check of scripts/one-home.sh: what the symbols of the objects
# cannot show: the conversions of a format, the files a style sheet or a rich
# text of a string literal names, a QLabel's Markdown text and inline
# assembly. Reads the allow-list named by the variable allow (its entries of
# the kind format) and the functions of each
# file (the variable funcs: "<file>\t<first line>\t<last line>\t<name>\t<signature>"
# a line, from universal-ctags; a function is named by its signature, its
# parameters' types written as the demangler writes them), then every file
# given twice: first (phase=1) for the project's own printf-like functions (a
# parameter "const char* x, ..."), which of them hand their format to a
# v*printf of the C library (the raw wrappers, as File_Printf), and the macros
# that stand for string literals; then (phase=2) it prints each place outside
# an allowed function that formats a floating-point number itself, or hands a
# raw printf or wrapper a format it cannot read, or does what no symbol shows, as
# "<file>:<line>: <function>: <what>: <the line>". Plain POSIX awk (Debian's
# mawk runs it).

function trim(s) {
    sub(/^[[:space:]]+/, "", s)
    sub(/[[:space:]]+$/, "", s)
    return s
}

# Splits line into the globals CODE (comments and the text inside string and
# character literals removed, the quotes kept) and FULL (comments removed,
# literals kept). A block comment may go on over lines (the global BLOCK).
function strip(line,    i, n, c, d, state) {
    CODE = ""
    FULL = ""
    n = length(line)
    state = BLOCK ? "block" : "code"
    for (i = 1; i <= n; i++) {
        c = substr(line, i, 1)
        d = substr(line, i + 1, 1)
        if (state == "block") {
            if (c == "*" && d == "/") { state = "code"; i++ }
            continue
        }
        if (state == "code") {
            if (c == "/" && d == "/") break
            if (c == "/" && d == "*") { state = "block"; i++; continue }
            if (c == "\"") state = "string"
            else if (c == "'") state = "char"
            CODE = CODE c
            FULL = FULL c
            continue
        }
        # inside a literal
        if (c == "\\") {
            FULL = FULL c d
            i++
            continue
        }
        if ((state == "string" && c == "\"") || (state == "char" && c == "'")) {
            state = "code"
            CODE = CODE c
        }
        FULL = FULL c
    }
    BLOCK = state == "block"
}

# The count of c in s.
function count(s, c,    n, i) {
    n = 0
    for (i = 1; i <= length(s); i++) if (substr(s, i, 1) == c) n++
    return n
}

# Whether the text of a printf format holds a floating conversion.
function floating_format(text) {
    gsub(/%%/, "", text)
    return text ~ /%[-+ #0']*([0-9]+|\*)?(\.([0-9]+|\*)?)?(hh|h|ll|l|L|q|j|z|t)?[aAeEfFgG]/
}

# The names declared double or float so far in the file (a variable, a
# parameter, a member), kept line by line in DOUBLES[name]: a later
# declaration of the name with a whole-number type takes it out again.
function note_declarations(code,    rest, name) {
    rest = code
    while (match(rest, /(double|float|qreal)[[:space:]]*[*&]?[[:space:]]+[A-Za-z_][A-Za-z0-9_]*/)) {
        name = substr(rest, RSTART, RLENGTH)
        sub(/^(double|float|qreal)[[:space:]]*[*&]?[[:space:]]+/, "", name)
        if (name != "const" && name != "operator") DOUBLES[name] = 1
        rest = substr(rest, RSTART + RLENGTH)
    }
    rest = code
    while (match(rest, /(int|long|short|unsigned|char|bool|size_t|ssize_t|int[0-9]+_t|uint[0-9]+_t|qint64|qlonglong|qulonglong|uint|auto)[[:space:]]*[*&]?[[:space:]]+[A-Za-z_][A-Za-z0-9_]*/)) {
        name = substr(rest, RSTART, RLENGTH)
        sub(/^[A-Za-z0-9_]+[[:space:]]*[*&]?[[:space:]]+/, "", name)
        delete DOUBLES[name]
        rest = substr(rest, RSTART + RLENGTH)
    }
}

# Whether an argument's text is a floating-point value the check can see: a
# floating literal, a cast to double or float, or a name (of a member access,
# the last name) declared double or float before in the file.
function double_argument(arg,    name) {
    arg = trim(arg)
    if (arg ~ /^[-+]?[0-9]*\.[0-9]*([eE][-+]?[0-9]+)?[fFlL]?$/ && arg ~ /[0-9]/) return 1
    if (arg ~ /^(static_cast<(double|float)>|(double|float)[[:space:]]*\(|\((double|float)\))/) return 1
    if (arg !~ /^[A-Za-z_][A-Za-z0-9_.>\[\]-]*$/) return 0
    name = arg
    sub(/\[.*$/, "", name)
    sub(/^.*(\.|->)/, "", name)
    return name in DOUBLES
}

# The first argument of the call whose "(" is at position open of s: its text
# up to the first "," or ")" at the same depth.
function first_argument(s, open,    i, depth, c) {
    depth = 0
    for (i = open + 1; i <= length(s); i++) {
        c = substr(s, i, 1)
        if (c == "(" || c == "[" || c == "{") depth++
        else if (c == ")" || c == "]" || c == "}") {
            if (depth == 0) break
            depth--
        } else if (c == "," && depth == 0) break
    }
    return substr(s, open + 1, i - open - 1)
}

# Whether a call to one of the names in re, in code, has a first argument
# that is a floating-point value the check can see.
function double_call(code, re,    rest, open) {
    rest = code
    while (match(rest, re)) {
        open = RSTART + RLENGTH - 1
        if (double_argument(first_argument(rest, open))) return 1
        rest = substr(rest, open + 1)
    }
    return 0
}

# Whether << in code puts a floating-point value into a stream.
function double_streamed(code,    rest, arg) {
    rest = code
    while (match(rest, /<<[[:space:]]*[^<;]+/)) {
        arg = substr(rest, RSTART + 2, RLENGTH - 2)
        sub(/<<.*$/, "", arg)
        if (double_argument(arg)) return 1
        rest = substr(rest, RSTART + RLENGTH)
    }
    return 0
}

# The function that holds line line_no of file (the innermost one), or ""
# outside every function.
function function_at(line_no, file,    k, best, best_first) {
    best = ""
    best_first = -1
    for (k = 1; k <= FN_COUNT[file]; k++)
        if (FN_FIRST[file, k] <= line_no && line_no <= FN_LAST[file, k] && FN_FIRST[file, k] > best_first) {
            best = FN_NAME[file, k]
            best_first = FN_FIRST[file, k]
        }
    return best
}

# Whether key (a function's signature) is the entry's function or inside it.
function function_matches(key, entry) {
    return key == entry || substr(key, 1, length(entry) + 2) == entry "::"
}

# The type of one parameter as the demangler writes it in a signature: the
# name and the default value left out, "const char* x" as "char const*", a
# top-level const dropped, an array as a pointer, the usual aliases of the
# whole-number types by what they stand for on this platform.
function normal_parameter(p, pointee,    n, i, t, tok, base, tail, arr, cv, depth, c, q) {
    p = trim(p)
    # The default value (at depth 0).
    depth = 0
    for (i = 1; i <= length(p); i++) {
        c = substr(p, i, 1)
        if (c == "<" || c == "(" || c == "[") depth++
        else if (c == ">" || c == ")" || c == "]") depth--
        else if (c == "=" && depth == 0) { p = trim(substr(p, 1, i - 1)); break }
    }
    # A pointer to an array or a function: "const char (*titles)[80]".
    if (match(p, /\([[:space:]]*[*&][[:space:]]*[A-Za-z_0-9]*[[:space:]]*\)/)) {
        c = substr(p, RSTART + RLENGTH)
        q = normal_parameter(substr(p, 1, RSTART - 1), 1) " (" (substr(p, RSTART, RLENGTH) ~ /&/ ? "&" : "*") ")"
        c = trim(c)
        if (c !~ /^\[/) return q normal_signature(c)
        gsub(/[[:space:]]/, "", c)
        return q " " c
    }
    arr = ""
    while (match(p, /\[[^]]*\][[:space:]]*$/)) { p = trim(substr(p, 1, RSTART - 1)); arr = arr "*" }
    # Spaces inside template arguments do not part words.
    q = ""
    depth = 0
    for (i = 1; i <= length(p); i++) {
        c = substr(p, i, 1)
        if (c == "<") depth++
        else if (c == ">") depth--
        q = q ((c == " " && depth > 0) ? "\001" : c)
    }
    gsub(/\*/, " * ", q)
    gsub(/&&/, " \002 ", q)
    gsub(/&/, " & ", q)
    n = split(q, tok, /[[:space:]]+/)
    t = 0
    for (i = 1; i <= n; i++) if (tok[i] != "") TOK[++t] = tok[i]
    # The parameter's name: the last word after a type.
    if (t > 1 && TOK[t] ~ /^[A-Za-z_][A-Za-z0-9_]*$/ && TOK[t] !~ /^(const|volatile|int|char|short|long|double|float|bool|unsigned|signed)$/) {
        for (i = 1; i < t; i++) if (TOK[i] !~ /^(const|volatile|struct|class|enum|typename)$/) break
        if (i < t) t--
    }
    base = ""
    cv = 0
    for (i = 1; i <= t && TOK[i] != "*" && TOK[i] != "&" && TOK[i] != "\002"; i++) {
        if (TOK[i] == "const") cv = 1
        else if (TOK[i] != "volatile" && TOK[i] != "struct" && TOK[i] != "class" && TOK[i] != "enum" && TOK[i] != "typename")
            base = base (base == "" ? "" : " ") TOK[i]
    }
    sub(/^std::/, "", base)
    if (base ~ /^(size_t|uint64_t|quint64|qulonglong)$/ && base != "quint64" && base != "qulonglong") base = "unsigned long"
    else if (base == "quint64" || base == "qulonglong") base = "unsigned long long"
    else if (base ~ /^(ssize_t|ptrdiff_t|int64_t|long int)$/) base = "long"
    else if (base == "qint64" || base == "qlonglong") base = "long long"
    else if (base ~ /^(int32_t|qint32|signed|signed int)$/) base = "int"
    else if (base ~ /^(uint32_t|quint32|uint|unsigned|unsigned int)$/) base = "unsigned int"
    else if (base ~ /^(uint8_t|quint8|uchar)$/) base = "unsigned char"
    else if (base ~ /^(int8_t|qint8)$/) base = "signed char"
    else if (base ~ /^(uint16_t|quint16|ushort)$/) base = "unsigned short"
    else if (base ~ /^(int16_t|qint16|short int)$/) base = "short"
    else if (base == "qreal") base = "double"
    else if (base == "va_list") base = "__va_list_tag*"
    else if (base ~ /^(string|vector|map|unique_ptr|array|function|pair|set|ostream|istream|string_view)([<]|$)/) base = "std::" base
    gsub(/\001/, " ", base)
    tail = ""
    for (; i <= t; i++) {
        if (TOK[i] == "const") tail = tail " const"
        else if (TOK[i] == "\002") tail = tail "&&"
        else if (TOK[i] != "volatile") tail = tail TOK[i]
    }
    if (cv) base = base " const"
    p = base tail arr
    if (!pointee) sub(/ const$/, "", p) # a top-level const is no part of the signature
    return p
}

# A signature as universal-ctags writes it ("(const char * fmt,int n=3) const")
# as the demangler writes it ("(char const*, int) const").
function normal_signature(sig,    i, c, depth, inner, quals, out, n, part, k, start) {
    sig = trim(sig)
    if (substr(sig, 1, 1) != "(") return "()"
    depth = 0
    for (i = 1; i <= length(sig); i++) {
        c = substr(sig, i, 1)
        if (c == "(") depth++
        else if (c == ")" && --depth == 0) break
    }
    inner = trim(substr(sig, 2, i - 2))
    quals = substr(sig, i + 1)
    out = ""
    if (inner != "" && inner != "void") {
        depth = 0
        start = 1
        for (k = 1; k <= length(inner) + 1; k++) {
            c = substr(inner, k, 1)
            if (c == "<" || c == "(" || c == "[") depth++
            else if (c == ">" || c == ")" || c == "]") depth--
            else if ((c == "," && depth == 0) || k > length(inner)) {
                out = out (out == "" ? "" : ", ") normal_parameter(substr(inner, start, k - start))
                start = k + 1
            }
        }
    }
    out = "(" out ")"
    if (quals ~ /(^|[^A-Za-z0-9_])const([^A-Za-z0-9_]|$)/) out = out " const"
    return out
}

# A finding at line line_no of file (the file read now where none is given).
function report(kind, what, line_no, text, file,    k, hit, fn) {
    hit = 0
    if (file == "") file = FILENAME
    fn = function_at(line_no, file)
    for (k = 1; k <= NALLOW; k++) {
        if (AKIND[k] != kind || AFILE[k] != file || fn == "" || !function_matches(fn, AFUNC[k])) continue
        AUSED[k] = 1
        hit = 1
    }
    if (hit) return
    FOUND++
    if (kind == "text") UNSEEN++
    print file ":" line_no ": " (fn == "" ? "(outside a function)" : fn) ": " what ": " trim(text) > "/dev/stderr"
}

# Argument n (from 1) of the call whose "(" is at position open of s, s
# holding its string literals: its text up to the next "," or ")" at the
# same depth outside a literal; "" when the call has fewer arguments.
function nth_argument(s, open, n,    i, c, depth, state, k, start) {
    depth = 0
    state = ""
    k = 1
    start = open + 1
    for (i = open + 1; i <= length(s); i++) {
        c = substr(s, i, 1)
        if (state != "") {
            if (c == "\\") i++
            else if (c == state) state = ""
            continue
        }
        if (c == "\"" || c == "'") state = c
        else if (c == "(" || c == "[" || c == "{") depth++
        else if ((c == ")" || c == "]" || c == "}") && depth > 0) depth--
        else if ((c == ")" || c == "]" || c == "}") || (c == "," && depth == 0)) {
            if (k == n) return substr(s, start, i - start)
            if (c != ",") return ""
            k++
            start = i + 1
        }
    }
    return k == n ? substr(s, start) : ""
}

# The text of a format argument as the compiler sees it: each name of a
# macro that stands for string literals (MACRO_TEXT, from every file) put in
# its place, the whole-number macros of <cinttypes> (PRId64, ...) as "%d".
function spliced(arg,    out, name) {
    out = ""
    while (match(arg, /(u8|u|U|L)?"([^"\\]|\\.)*"|[A-Za-z_][A-Za-z0-9_]*/)) {
        name = substr(arg, RSTART, RLENGTH)
        out = out substr(arg, 1, RSTART - 1)
        if (name ~ /^PRI[diouxX](8|16|32|64|LEAST[0-9]+|FAST[0-9]+|MAX|PTR)$/) name = "\"%d\""
        else if (name in MACRO_TEXT) name = MACRO_TEXT[name]
        out = out name
        arg = substr(arg, RSTART + RLENGTH)
    }
    return out arg
}

# Whether a format argument (spliced) is one the check reads: string literals
# only, or "condition ? literals : literals".
function literal_format(arg,    rest) {
    rest = arg
    gsub(/(u8|u|U|L)?"([^"\\]|\\.)*"/, "", rest)
    return arg ~ /"/ && (rest ~ /^[[:space:]]*$/ || rest ~ /^[^?:"]*\?[[:space:]]*:[[:space:]]*$/)
}

# Phase 1: a macro that stands for string literals only ("#define NAME "text""),
# whose name a format may splice in.
function note_macro(full,    name, body) {
    if (full !~ /^[[:space:]]*#[[:space:]]*define[[:space:]]+[A-Za-z_][A-Za-z0-9_]*[[:space:]]+(u8|u|U|L)?"/) return
    body = full
    sub(/^[[:space:]]*#[[:space:]]*define[[:space:]]+/, "", body)
    name = body
    sub(/[[:space:]].*$/, "", name)
    body = trim(substr(body, length(name) + 1))
    if (!literal_format(body)) return
    MACRO_TEXT[name] = name in MACRO_TEXT ? MACRO_TEXT[name] " " body : body
}

# A raw printf-family call, or a call of a raw wrapper, starts in code: its
# whole statement is gathered (STMT, from the line STMT_LINE, the call's "("
# at STMT_OPEN, its format the argument STMT_POS) until its parentheses close.
function check_format(code, full, line_no, text,    name, qt) {
    if (PENDING) {
        STMT = STMT " " full
        STMT_TEXT = STMT_TEXT " " trim(text)
        DEPTH += count(code, "(") - count(code, ")")
        if (DEPTH <= 0) finish_printf()
    } else if (match(code, /(^|[^A-Za-z0-9_])(std::|::)?(printf|fprintf|sprintf|snprintf|vsprintf|vsnprintf|vfprintf|vprintf|dprintf|vdprintf|asprintf|vasprintf)[[:space:]]*\(/) ||
               match(code, /QString::asprintf[[:space:]]*\(|[.>](asprintf|sprintf)[[:space:]]*\(/) ||
               (RAW_RE != "" && match(code, RAW_RE))) {
        # The wrapper's own declaration or definition.
        if (code ~ /\([^()]*const[[:space:]]+char[[:space:]]*\*[[:space:]]*[A-Za-z_0-9]*[[:space:]]*,[[:space:]]*\.\.\.[[:space:]]*\)/)
            return check_other(code, full, line_no, text)
        name = substr(code, RSTART, RLENGTH - 1)
        sub(/[[:space:]]*$/, "", name)
        sub(/^.*[^A-Za-z0-9_]/, "", name)
        STMT_NAME = name
        # Qt's asprintf and sprintf take their format first.
        qt = substr(code, 1, RSTART + RLENGTH - 1) ~ /(QString::|[.>])[[:space:]]*(asprintf|sprintf)[[:space:]]*\($/
        STMT_POS = name in RAW ? RAW[name] : (name in FORMAT_AT && !qt) ? FORMAT_AT[name] : 1
        PENDING = 1
        STMT = full
        match(full, "(^|[^A-Za-z0-9_])" name "[[:space:]]*\\(")
        STMT_OPEN = RSTART + RLENGTH - 1
        STMT_TEXT = text
        STMT_LINE = line_no
        DEPTH = count(code, "(") - count(code, ")")
        if (DEPTH <= 0) finish_printf()
    }
    check_other(code, full, line_no, text)
}

# The text of a string literal as the compiler sees it is the run of literals
# that stand side by side (over lines, and with the macros that stand for
# literals, of any file, in their places): "<img " "src=beam.png" is one text.
# Each line's literals are added to the run (RUN, from line RUN_LINE of
# RUN_FILE, its lines' text RUN_TEXT); anything else but white space ends it,
# and the run ended is read by check_run.
function literal_runs(full, line_no, text,    i, j, n, c, name, body) {
    n = length(full)
    i = 1
    while (i <= n) {
        c = substr(full, i, 1)
        if (c == "\"" || c == "'") {
            for (j = i + 1; j <= n && substr(full, j, 1) != c; j++) if (substr(full, j, 1) == "\\") j++
            if (c == "\"") add_to_run(substr(full, i + 1, j - i - 1), line_no, text)
            else end_run()
            i = j + 1
        } else if (c ~ /[[:space:]]/) {
            i++
        } else if (c ~ /[A-Za-z_]/) {
            match(substr(full, i), /^[A-Za-z_][A-Za-z0-9_]*/)
            name = substr(full, i, RLENGTH)
            i += RLENGTH
            if (name ~ /^(u8|u|U|L)$/ && substr(full, i, 1) == "\"") continue
            if (!(name in MACRO_TEXT)) {
                end_run()
                continue
            }
            body = MACRO_TEXT[name]
            while (match(body, /"([^"\\]|\\.)*"/)) {
                add_to_run(substr(body, RSTART + 1, RLENGTH - 2), line_no, text)
                body = substr(body, RSTART + RLENGTH)
            }
        } else {
            end_run()
            i++
        }
    }
}

function add_to_run(piece, line_no, text) {
    if (!RUN_OPEN) {
        RUN_OPEN = 1
        RUN = ""
        RUN_LINE = line_no
        RUN_FILE = FILENAME
        RUN_TEXT = ""
        RUN_LAST = 0
    }
    RUN = RUN piece
    if (RUN_LAST != line_no) RUN_TEXT = RUN_TEXT (RUN_TEXT == "" ? "" : " ") trim(text)
    RUN_LAST = line_no
}

function end_run() {
    if (!RUN_OPEN) return
    RUN_OPEN = 0
    check_run(RUN, RUN_LINE, RUN_TEXT, RUN_FILE)
}

# Whether the value of an attribute or of a url( at the start of rest names a file: anything but
# a resource (":/..." or "qrc:"). A value put together at run time ("<img src='" + path) counts as
# a file, as its text ends where the literal ends.
function names_file(rest) {
    sub(/^[[:space:]]*(\\?["'])?[[:space:]]*/, "", rest)
    return rest !~ /^(:|qrc:)/
}

# A text, a run of literals, that Qt may be handed as a style sheet or a rich text (a QLabel's
# text, QTextDocument::setHtml, QTextEdit::setHtml, QTextCursor::insertHtml, ...): each file it
# names Qt opens itself, not through Kov_Fopen. A style sheet's url( (also in a rich text's
# style); a rich text's <img src=, the background= of any of its elements (Qt reads it on
# <body>, <table>, <td> and <th>) and a <link href= of a style sheet; an <img whose src= the run
# does not hold (put together at run time from pieces) the check cannot read.
function check_run(run, line_no, text, file,    rest, low, tag, name) {
    rest = run
    while (match(rest, /(^|[^A-Za-z0-9_])url[[:space:]]*\(/)) {
        rest = substr(rest, RSTART + RLENGTH)
        if (rest !~ /^[[:space:]]*(\\?["'])?[[:space:]]*\)/ && names_file(rest))
            report("text", "names a file in a style sheet (url), which Qt opens itself, not through Kov_Fopen", line_no,
                   text, file)
    }
    low = tolower(run)
    while (match(low, /<[a-z][a-z0-9]*/)) {
        name = substr(low, RSTART + 1, RLENGTH - 1)
        low = substr(low, RSTART + RLENGTH)
        tag = low
        sub(/>.*$/, "", tag)
        if (name == "img" && match(tag, /[[:space:]]src[[:space:]]*=/)) {
            if (names_file(substr(tag, RSTART + RLENGTH)))
                report("text", "names a file in a rich text's picture (<img src=), which Qt opens itself, not through " \
                       "Kov_Fopen", line_no, text, file)
        } else if (name == "img" && tag == low) {
            report("text", "puts a rich text's picture together from pieces the check cannot read (an <img without " \
                   "its src=), whose file Qt opens itself", line_no, text, file)
        }
        if (match(tag, /[[:space:]]background[[:space:]]*=/) && names_file(substr(tag, RSTART + RLENGTH)))
            report("text", "names a file in a rich text's background (background=), which Qt opens itself, not " \
                   "through Kov_Fopen", line_no, text, file)
        if (name == "link" && match(tag, /[[:space:]]href[[:space:]]*=/) && names_file(substr(tag, RSTART + RLENGTH)))
            report("text", "names a file in a rich text's style sheet (<link href=), which Qt opens itself, not " \
                   "through Kov_Fopen", line_no, text, file)
    }
}

# What no symbol shows: inline assembly (a system call of its own), and a QLabel given a Markdown
# text, whose pictures (![...](...)) Qt opens itself (the text format is a value handed to
# setTextFormat, no symbol of its own).
function check_unseen(code, line_no, text) {
    if (code ~ /(^|[^A-Za-z0-9_])(asm|__asm__|__asm)([[:space:]]+(volatile|__volatile__|goto|inline))*[[:space:]]*\(/)
        report("text", "runs inline assembly, whose calls of the system no symbol shows", line_no, text)
    if (code ~ /(^|[^A-Za-z0-9_])MarkdownText([^A-Za-z0-9_]|$)/)
        report("text", "shows a Markdown text, whose pictures Qt opens itself, not through Kov_Fopen", line_no, text)
}

# The conversions of a number to text that the text check reads besides the printf family.
function check_other(code, full, line_no, text) {
    if (code ~ /QString::number[[:space:]]*\([^;]*'[eEfFgG]'/ || full ~ /QString::number[[:space:]]*\([^;]*'[eEfFgG]'/ ||
        full ~ /[.>]arg[[:space:]]*\([^;]*'[eEfFgG]'/ || full ~ /toString[[:space:]]*\([^;]*'[eEfFgG]'/ ||
        code ~ /std::(setprecision|fixed|scientific|defaultfloat|hexfloat)([^A-Za-z0-9_]|$)/ ||
        code ~ /setRealNumberPrecision|setRealNumberNotation/ ||
        double_call(code, "(QString::number|std::to_string|[.>]arg)[[:space:]]*\\(") || double_streamed(code))
        report("format", "formats a floating-point number itself, not through the one formatter", line_no, text)
}

# A floating conversion in the statement fails; so does a format the check
# cannot read (held in a variable, spliced from a macro, an expression), but
# inside a raw wrapper, whose callers' formats are read instead.
function finish_printf(    fmt) {
    PENDING = 0
    fmt = spliced(nth_argument(STMT, STMT_OPEN, STMT_POS))
    if (floating_format(STMT) || floating_format(fmt))
        report("format", "formats a floating-point number itself, not through the one formatter", STMT_LINE,
               STMT_TEXT)
    else if (!literal_format(fmt) && !((FILENAME, STMT_LINE) in RAW_BODY))
        report("format", "hands " STMT_NAME " a format the check cannot read (" (trim(fmt) == "" ? "none" : trim(fmt)) \
               "), not through the one formatter", STMT_LINE, STMT_TEXT)
}

# Phase 1: a function with a parameter "const char* name, ..." is
# printf-like; where its body hands a va_list to a v*printf of the C
# library, it is a raw wrapper (its name goes into RAW, its body's lines
# into RAW_BODY).
function note_wrapper(code, line_no,    head, name) {
    if (BODY_NAME != "" && !BODY_OPENED && code ~ /^[^{]*;/) {
        BODY_NAME = "" # a declaration over several lines
        return
    }
    if (BODY_NAME != "") {
        BODY_LINES = BODY_LINES " " line_no
        if (code ~ /(^|[^A-Za-z0-9_])(std::|::)?v(s|sn|f|d|as)?printf[[:space:]]*\(/) BODY_RAW = 1
        BODY_DEPTH += count(code, "{") - count(code, "}")
        if (count(code, "{") > 0) BODY_OPENED = 1
        if (BODY_OPENED && BODY_DEPTH <= 0) end_wrapper_body()
        return
    }
    if (!match(code, /[A-Za-z_][A-Za-z0-9_]*[[:space:]]*\([^()]*const[[:space:]]+char[[:space:]]*\*[[:space:]]*[A-Za-z_0-9]*[[:space:]]*,[[:space:]]*\.\.\.[[:space:]]*\)/))
        return
    head = substr(code, RSTART, RLENGTH)
    name = head
    sub(/[[:space:]]*\(.*$/, "", name)
    rest = substr(code, RSTART + RLENGTH)
    if (rest ~ /^[^{]*;/) return # a declaration
    BODY_NAME = name
    match(head, /const[[:space:]]+char[[:space:]]*\*[[:space:]]*[A-Za-z_0-9]*[[:space:]]*,[[:space:]]*\.\.\./)
    BODY_POS = count(substr(head, 1, RSTART - 1), ",") + 1
    BODY_LINES = line_no
    BODY_RAW = 0
    BODY_DEPTH = count(rest, "{") - count(rest, "}")
    BODY_OPENED = count(rest, "{") > 0
    if (BODY_OPENED && BODY_DEPTH <= 0) end_wrapper_body()
}

function end_wrapper_body(    n, k, lines) {
    if (BODY_RAW) {
        RAW[BODY_NAME] = BODY_POS
        n = split(BODY_LINES, lines, " ")
        for (k = 1; k <= n; k++) RAW_BODY[FILENAME, lines[k]] = 1
    }
    BODY_NAME = ""
    BODY_DEPTH = 0
    BODY_OPENED = 0
}

BEGIN {
    # Where the C library's printf family takes its format.
    n = split("printf vprintf", part, " ")
    for (k = 1; k <= n; k++) FORMAT_AT[part[k]] = 1
    n = split("fprintf vfprintf dprintf vdprintf sprintf vsprintf asprintf vasprintf", part, " ")
    for (k = 1; k <= n; k++) FORMAT_AT[part[k]] = 2
    FORMAT_AT["snprintf"] = 3
    FORMAT_AT["vsnprintf"] = 3
    NALLOW = 0
    FOUND = 0
    BAD_ALLOW = 0
    while ((getline line < allow) > 0) {
        ALLOW_LINE++
        if (line ~ /^[[:space:]]*(#|$)/) continue
        n = split(line, part, "|")
        kind = trim(part[1])
        if (n < 4 || trim(part[4]) == "" || kind !~ /^(open|remove|read|round|printf|numtext|format)$/) {
            print allow ":" ALLOW_LINE ": not \"kind | file | function | reason\": " line > "/dev/stderr"
            BAD_ALLOW++
            continue
        }
        if (trim(part[2]) ~ /^\*?$/ || trim(part[3]) ~ /^\*?$/) {
            print allow ":" ALLOW_LINE ": an entry names one function of one file, not a whole file: " line > "/dev/stderr"
            BAD_ALLOW++
            continue
        }
        if (kind != "format") continue
        NALLOW++
        AKIND[NALLOW] = kind
        AFILE[NALLOW] = trim(part[2])
        AFUNC[NALLOW] = trim(part[3])
        AWHERE[NALLOW] = ALLOW_LINE
    }
    close(allow)
    while ((getline line < funcs) > 0) {
        n = split(line, part, "\t")
        if (n < 4 || part[3] == "") continue
        k = ++FN_COUNT[part[1]]
        FN_FIRST[part[1], k] = part[2] + 0
        FN_LAST[part[1], k] = part[3] + 0
        FN_NAME[part[1], k] = part[4] normal_signature(part[5])
    }
    close(funcs)
}

FNR == 1 {
    end_run()
    BLOCK = 0
    PENDING = 0
    BODY_NAME = ""
    BODY_DEPTH = 0
    for (name in DOUBLES) delete DOUBLES[name]
    if (phase == 2 && !RAW_DONE) {
        RAW_RE = ""
        for (name in RAW) RAW_RE = RAW_RE (RAW_RE == "" ? "" : "|") name
        if (RAW_RE != "") RAW_RE = "(^|[^A-Za-z0-9_])(" RAW_RE ")[[:space:]]*\\("
        RAW_DONE = 1
    }
}

{
    strip($0)
    if (phase == 1) {
        note_macro(FULL)
        note_wrapper(CODE, FNR)
        next
    }
    # A directive is passed over, but a macro's body is code like any other, and ends with its line
    # (but for a line ending in a backslash).
    define = 0
    if (CODE ~ /^[[:space:]]*#[[:space:]]*define[[:space:]]/) {
        end_run()
        define = CODE !~ /\\[[:space:]]*$/
        sub(/^[[:space:]]*#[[:space:]]*define[[:space:]]+[A-Za-z_0-9]+(\([^)]*\))?/, "", CODE)
        sub(/^[[:space:]]*#[[:space:]]*define[[:space:]]+[A-Za-z_0-9]+(\([^)]*\))?/, "", FULL)
    } else if (CODE ~ /^[[:space:]]*#/ && !PENDING) {
        end_run()
        next
    }
    note_declarations(CODE)
    check_format(CODE, FULL, FNR, $0)
    check_unseen(CODE, FNR, $0)
    literal_runs(FULL, FNR, $0)
    if (define) end_run()
}

END {
    end_run()
    for (k = 1; k <= NALLOW; k++)
        if (!AUSED[k]) {
            print allow ":" AWHERE[k] ": allow-list entry matches nothing (remove it): " AKIND[k] " | " AFILE[k] " | " AFUNC[k] > "/dev/stderr"
            BAD_ALLOW++
        }
    if (UNSEEN > 0)
        print "Inline assembly and the files that a style sheet, a rich text or a Markdown text name do what no " \
              "symbol shows: call the homes instead (a style sheet or a rich text names a picture of the resources, " \
              "\":/...\")." > "/dev/stderr"
    if (FOUND > UNSEEN)
        print "Call the one formatter instead; a function that rightly formats itself goes into " \
              "scripts/one-home.allow with its reason (format | file | function | reason)." > "/dev/stderr"
    exit FOUND + BAD_ALLOW > 0 ? 1 : 0
}
