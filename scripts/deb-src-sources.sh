#!/usr/bin/env bash
# Prints, in apt's deb822 form, a deb-src entry for every package source of the apt
# configuration under ROOT (default /): the classic one-line form (etc/apt/sources.list and
# etc/apt/sources.list.d/*.list) and the deb822 form (etc/apt/sources.list.d/*.sources), in the
# order apt reads them. Each entry keeps its URIs, suites, components and its other options
# (Signed-By above all); the binary-only ones (architectures, languages, targets) are dropped,
# disabled entries are left out, and an entry that appears more than once is printed once.
# Exits 1, printing nothing, when ROOT has no enabled source.
#   scripts/deb-src-sources.sh [ROOT]
set -euo pipefail
# Byte order for the names, as apt sorts them, and for the texts.
export LC_ALL=C
root=${1:-/}
apt_etc=${root%/}/etc/apt

# apt reads sources.list, then the parts in sorted order; names outside its pattern (a ".save",
# a ".disabled") are ignored.
files=()
[[ -f $apt_etc/sources.list ]] && files+=("$apt_etc/sources.list")
for part in "$apt_etc"/sources.list.d/*; do
  [[ ${part##*/} =~ ^[A-Za-z0-9_.-]+\.(list|sources)$ && -f $part ]] && files+=("$part")
done
[[ ${#files[@]} -gt 0 ]] || { echo "no apt sources under $apt_etc" >&2; exit 1; }

awk '
  # A field name as deb822 spells it: "signed-by" -> "Signed-By".
  function field_name(option,    parts, n, i, name) {
    n = split(option, parts, "-")
    name = ""
    for (i = 1; i <= n; i++)
      name = name (i > 1 ? "-" : "") toupper(substr(parts[i], 1, 1)) substr(parts[i], 2)
    return name
  }
  function binary_only(name) {
    name = tolower(name)
    return name == "architectures" || name == "languages" || name == "targets"
  }
  function emit(text) {
    if (!(text in seen)) {
      seen[text] = 1
      printf "%s%s", (count++ ? "\n" : ""), text
    }
  }

  # --- The one-line form: TYPE [OPTIONS] URI SUITE [COMPONENT...]; "#" starts a comment.
  function classic_line(line,    words, n, i, type, end, key, value, options, text, components) {
    sub(/#.*/, "", line)
    sub(/^[ \t]+/, "", line)
    type = line
    sub(/[ \t].*/, "", type)
    if (type != "deb" && type != "deb-src") return
    line = substr(line, length(type) + 1)
    sub(/^[ \t]+/, "", line)
    options = ""
    if (substr(line, 1, 1) == "[") {
      end = index(line, "]")
      if (end == 0) return
      n = split(substr(line, 2, end - 2), words, /[ \t]+/)
      for (i = 1; i <= n; i++) {
        if (words[i] == "") continue
        key = words[i]
        sub(/=.*/, "", key)
        value = substr(words[i], length(key) + 2)
        # arch+=, lang-= and the like add to or take from a binary-only list.
        if (key ~ /[+-]$/ || key == "arch" || key == "lang" || key == "target") continue
        options = options field_name(key) ": " value "\n"
      }
      line = substr(line, end + 1)
    }
    # A disc (its URI holds its label, spaces and all) serves no source packages.
    if (line ~ /^[ \t]*cdrom:/) return
    n = split(line, words, /[ \t]+/)
    i = words[1] == "" ? 2 : 1
    if (words[i] == "" || words[i + 1] == "") return
    text = "Types: deb-src\nURIs: " words[i] "\nSuites: " words[i + 1] "\n"
    components = ""
    for (i += 2; i <= n; i++)
      if (words[i] != "") components = components (components == "" ? "" : " ") words[i]
    if (components != "") text = text "Components: " components "\n"
    emit(text options)
  }

  # --- The deb822 form: stanzas of "Field: value" with indented continuation lines, apart by
  # empty lines; "#" lines are comments.
  function stanza_end(    i, name, types, uris, text, enabled) {
    if (fields == 0) return
    types = ""
    uris = ""
    enabled = "yes"
    text = ""
    for (i = 1; i <= fields; i++) {
      name = tolower(names[i])
      if (name == "uris") uris = values[i]
      if (name == "types") types = " " values[i] " "
      else if (name == "enabled") enabled = tolower(values[i])
      else if (!binary_only(name)) text = text names[i] ":" (values[i] ~ /^\n/ ? "" : " ") values[i] "\n"
    }
    fields = 0
    if (enabled == "no" || types !~ /[ \t]deb(-src)?[ \t]/ || uris ~ /(^|[ \t])cdrom:/) return
    emit("Types: deb-src\n" text)
  }
  function deb822_line(line,    name) {
    if (line ~ /^#/) return
    if (line ~ /^[ \t]*$/) { stanza_end(); return }
    if (line ~ /^[ \t]/) {
      if (fields > 0) values[fields] = values[fields] "\n" line
      return
    }
    name = line
    sub(/:.*/, "", name)
    line = substr(line, length(name) + 2)
    sub(/^[ \t]+/, "", line)
    sub(/[ \t]+$/, "", line)
    names[++fields] = name
    values[fields] = line
  }

  FNR == 1 { stanza_end() }
  FILENAME ~ /\.sources$/ { deb822_line($0); next }
  { classic_line($0) }
  END {
    stanza_end()
    exit count ? 0 : 1
  }
' "${files[@]}" || { echo "no enabled apt source under $apt_etc" >&2; exit 1; }
