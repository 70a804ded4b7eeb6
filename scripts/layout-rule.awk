# The layout rule: each folder's code includes only its own and that of the
# folders its row of the layout table names; code in a folder's tests/ also
# test_support/ and the tests/ helpers of what it may include. Reads the
# table (a Markdown file) first, then lines "FILE INCLUDED-PATH"; prints
# each include that breaks the rule.
#
#   awk -f layout-rule.awk LAYOUT.md - < pairs

# The folder a path belongs to: the longest row that begins it.
function rowOf(path,    row, best) {
  best = ""
  for (row in allowed) {
    if (index(path, row) == 1 && length(row) > length(best)) best = row
  }
  return best
}

function mayInclude(fileRow, path, test,    n, i, names, other) {
  if (rowOf(path) == fileRow) return 1
  n = split(allowed[fileRow], names, " ")
  for (i = 1; i <= n; i++) if (index(path, names[i]) == 1) return 1
  if (!test) return 0
  if (index(path, "test_support/") == 1) return 1
  names[n + 1] = fileRow
  for (i = 1; i <= n + 1; i++) {
    other = names[i] "tests/"
    if (index(path, other) == 1) return 1
  }
  return 0
}

# A row of the table: | `folder/` | what it holds | may include |
FNR == NR {
  if ($0 !~ /^\| `[a-z0-9_\/]+\/` \|/) next
  cells = split($0, cell, " \\| ")
  folder = cell[1]
  sub(/^\| `/, "", folder)
  sub(/`$/, "", folder)
  names = ""
  rest = cell[cells]
  while (match(rest, /`[a-z0-9_\/]+\/`/)) {
    names = names " " substr(rest, RSTART + 1, RLENGTH - 2)
    rest = substr(rest, RSTART + RLENGTH)
  }
  allowed[folder] = names
  next
}

{
  file = $1
  path = $2
  fileRow = rowOf(file)
  if (fileRow == "" || rowOf(path) == "") next  # not the project's own code
  test = index(substr(file, length(fileRow) + 1), "tests/") == 1
  if (!mayInclude(fileRow, path, test)) {
    print file " includes " path ", which the row of " fileRow " does not allow"
    broken = 1
  }
}

END {
  if (length(allowed) == 0) {
    print "no layout table found"
    exit 1
  }
  exit broken
}
