# Turns one text of the catalog into the pseudo-language the tests run in: accented, about a
# third longer, and between markers, "[Šåvé Åš... ~~~~]". A text that stays plain was not
# translated; a marker cut off shows a control too small for a longer language. Placeholders
# ("%s", "%2$s", "%d"), a menu item's accelerator after a tab, and newlines at either end are
# kept as they are, so the catalog passes msgfmt --check.
# Used as a filter of msgfilter, which hands it each translation on standard input.
BEGIN {
    RS = "\001"  # the whole text is one record, newlines included
    split("a e i o u y c n s A E I O U Y C N S", plain, " ")
    split("å é î ö ü ý ç ñ š Å É Î Ö Ü Ý Ç Ñ Š", accented, " ")
    for (i in plain) accent[plain[i]] = accented[i]
}
function pseudo(text,    out, n, i, c, j) {
    out = ""
    n = length(text)
    for (i = 1; i <= n; i++) {
        c = substr(text, i, 1)
        if (c == "%") {
            # A placeholder: "%" up to and including its letter, or "%%".
            j = i + 1
            while (j <= n && index("0123456789$.#+- lhzjt", substr(text, j, 1)) > 0) j++
            out = out substr(text, i, j - i + 1)
            i = j
        } else if (c in accent) {
            out = out accent[c]
        } else {
            out = out c
        }
    }
    return out
}
{
    text = $0
    if (text == "") { printf "%s", text; exit }
    lead = ""; tail = ""; keys = ""
    while (substr(text, 1, 1) == "\n") { lead = lead "\n"; text = substr(text, 2) }
    while (length(text) > 0 && substr(text, length(text), 1) == "\n") {
        tail = tail "\n"; text = substr(text, 1, length(text) - 1)
    }
    tab = index(text, "\t")
    if (tab > 0) { keys = substr(text, tab); text = substr(text, 1, tab - 1) }
    padding = ""
    for (i = 0; i < int(length(text) / 3) + 1; i++) padding = padding "~"
    printf "%s[%s %s]%s%s", lead, pseudo(text), padding, keys, tail
}
