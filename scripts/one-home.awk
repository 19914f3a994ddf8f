# The check of scripts/one-home.sh: reads the allow-list named by the variable
# allow, then every file given, and prints each place outside a home that
# opens a file by a name, formats a floating-point number or reads a number
# with the C library, as "<file>:<line>: <what>: <the line>". Plain POSIX awk
# (Debian's mawk runs it).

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

function report(kind, what, line_no, text,    k, hit) {
    hit = 0
    for (k = 1; k <= NALLOW; k++) {
        if (AKIND[k] != kind || AFILE[k] != FILENAME) continue
        if (ATEXT[k] != "*" && index(text, ATEXT[k]) == 0) continue
        AUSED[k] = 1
        hit = 1
    }
    if (hit) return
    FOUND++
    print FILENAME ":" line_no ": " what ": " trim(text) > "/dev/stderr"
}

function check_open(code, full, line_no, text) {
    if (code ~ /(^|[^A-Za-z0-9_])(std::)?(fopen|fopen64|freopen)[[:space:]]*\(/ ||
        code ~ /::open[[:space:]]*\(/ || code ~ /(^|[^A-Za-z0-9_.>:])(open|openat)[[:space:]]*\([^)]*O_(RDONLY|WRONLY|RDWR)/ ||
        code ~ /(^|[^A-Za-z0-9_])(std::)?(ifstream|ofstream|fstream)([^A-Za-z0-9_]|$)/ ||
        code ~ /(^|[^A-Za-z0-9_])QFile[[:space:]]+[A-Za-z_][A-Za-z0-9_]*[[:space:]]*[({]/ ||
        code ~ /(^|[^A-Za-z0-9_])QFile[[:space:]]*\(|new[[:space:]]+QFile|[.>]setFileName[[:space:]]*\(/ ||
        code ~ /(QImageReader|QImageWriter|QPdfWriter)[[:space:]]*[A-Za-z_]*[[:space:]]*\([[:space:]]*[^&)[:space:]]/ ||
        code ~ /[.>](load|save)[[:space:]]*\([[:space:]]*[^)&[:space:]]/ && code !~ /[.>]load[[:space:]]*\([[:space:]]*std::memory_order/ ||
        (full ~ /(^|[^A-Za-z0-9_])(QImage|QPixmap|QIcon|QBitmap)[[:space:]]*[A-Za-z_]*[[:space:]]*\([[:space:]]*(QString|QStringLiteral|QLatin1String|"|[A-Za-z_][A-Za-z0-9_.]*[[:space:]]*(\)|\+))/ &&
         full !~ /(QImage|QPixmap|QIcon|QBitmap)[[:space:]]*[A-Za-z_]*[[:space:]]*\([[:space:]]*(QStringLiteral\()?":\//))
        report("open", "opens a file by a name itself, not through Kov_Fopen", line_no, text)
}

# A raw printf-family call starts in code: its whole statement is gathered
# (STMT, from the line STMT_LINE) until its parentheses close.
function check_format(code, full, line_no, text) {
    if (PENDING) {
        STMT = STMT " " full
        STMT_TEXT = STMT_TEXT " " trim(text)
        DEPTH += count(code, "(") - count(code, ")")
        if (DEPTH <= 0) finish_printf()
    } else if (code ~ /(^|[^A-Za-z0-9_])(std::|::)?(printf|fprintf|sprintf|snprintf|vsprintf|vsnprintf|vfprintf|vprintf|dprintf|vdprintf|asprintf|vasprintf)[[:space:]]*\(/ ||
               code ~ /QString::asprintf[[:space:]]*\(|[.>](asprintf|sprintf)[[:space:]]*\(/) {
        match(code, /(printf|fprintf|sprintf|snprintf|vsprintf|vsnprintf|vfprintf|vprintf|dprintf|vdprintf|asprintf|vasprintf)[[:space:]]*\(/)
        PASS_ON = substr(code, RSTART, 1) == "v"
        PENDING = 1
        STMT = full
        STMT_TEXT = text
        STMT_LINE = line_no
        DEPTH = count(code, "(") - count(code, ")")
        if (DEPTH <= 0) finish_printf()
    }
    if (code ~ /QString::number[[:space:]]*\([^;]*'[eEfFgG]'/ || full ~ /QString::number[[:space:]]*\([^;]*'[eEfFgG]'/ ||
        full ~ /[.>]arg[[:space:]]*\([^;]*'[eEfFgG]'/ || full ~ /toString[[:space:]]*\([^;]*'[eEfFgG]'/ ||
        code ~ /std::(setprecision|fixed|scientific|defaultfloat|hexfloat)([^A-Za-z0-9_]|$)/ ||
        code ~ /setRealNumberPrecision|setRealNumberNotation/ ||
        double_call(code, "(QString::number|std::to_string|[.>]arg)[[:space:]]*\\(") || double_streamed(code))
        report("format", "formats a floating-point number itself, not through the one formatter", line_no, text)
}

function finish_printf() {
    PENDING = 0
    if (floating_format(STMT) || (PASS_ON && STMT !~ /"/))
        report("format", "formats a floating-point number itself, not through the one formatter", STMT_LINE,
               STMT_TEXT)
}

# A number from outside comes as a C string (an argument, a variable, a line
# of a description): the stream readers (fscanf) of the file formats cannot be
# handed one, and the values of Qt's models (data(...).toDouble()) are no text.
function check_read(code, line_no, text,    rest) {
    rest = code
    gsub(/(data|Data)[[:space:]]*\([^()]*\)[[:space:]]*\.to[A-Za-z]+[[:space:]]*\(/, "", rest)
    if (rest ~ /(^|[^A-Za-z0-9_])(std::)?(strtod|strtof|strtold|strtol|strtoll|strtoul|strtoull|strtoimax|strtoumax|atof|atoi|atol|atoll|sscanf|vsscanf|stod|stof|stold|stoi|stol|stoll|stoul|stoull|from_chars)[[:space:]]*\(/ ||
        rest ~ /[.>](toDouble|toFloat|toInt|toUInt|toLong|toULong|toLongLong|toULongLong|toShort|toUShort)[[:space:]]*\(/)
        report("read", "reads a number itself, not through the one reader (Kov_Read_Number)", line_no, text)
}

BEGIN {
    NALLOW = 0
    FOUND = 0
    BAD_ALLOW = 0
    while ((getline line < allow) > 0) {
        ALLOW_LINE++
        if (line ~ /^[[:space:]]*(#|$)/) continue
        n = split(line, part, "|")
        if (n < 4 || trim(part[4]) == "" || (trim(part[1]) != "open" && trim(part[1]) != "format" && trim(part[1]) != "read")) {
            print allow ":" ALLOW_LINE ": not \"open|format|read | file | text on the line or * | reason\": " line > "/dev/stderr"
            BAD_ALLOW++
            continue
        }
        NALLOW++
        AKIND[NALLOW] = trim(part[1])
        AFILE[NALLOW] = trim(part[2])
        ATEXT[NALLOW] = trim(part[3])
        # The reason may hold "|" itself.
        AWHY[NALLOW] = trim(substr(line, index(line, part[4])))
        AWHERE[NALLOW] = ALLOW_LINE
    }
    close(allow)
}

FNR == 1 {
    BLOCK = 0
    PENDING = 0
    for (name in DOUBLES) delete DOUBLES[name]
}

{
    strip($0)
    if (CODE ~ /^[[:space:]]*#/ && !PENDING) next
    note_declarations(CODE)
    check_open(CODE, FULL, FNR, $0)
    check_format(CODE, FULL, FNR, $0)
    check_read(CODE, FNR, $0)
}

END {
    for (k = 1; k <= NALLOW; k++)
        if (!AUSED[k]) {
            print allow ":" AWHERE[k] ": allow-list entry matches nothing (remove it): " AKIND[k] " | " AFILE[k] " | " ATEXT[k] > "/dev/stderr"
            BAD_ALLOW++
        }
    if (FOUND > 0)
        print "Call the home instead; a place that rightly does it itself goes into scripts/one-home.allow " \
              "with its reason." > "/dev/stderr"
    exit FOUND + BAD_ALLOW > 0 ? 1 : 0
}
