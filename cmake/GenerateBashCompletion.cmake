# Writes vocabra-count's bash completion from the option list of its --help,
# so the two cannot drift apart:
#
#   cmake -DPROGRAM=vocabra-count -DTEMPLATE=in -DOUTPUT=out -P GenerateBashCompletion.cmake
#
# An option line of the help starts with blanks and a dash, names the option's
# spellings ("-o, --output"), maybe a value ("PATH", "N", "KEY", "<file>",
# "=PATH", "{a,b}", "=a|b"), and after two or more blanks its description. A
# value named like a path or file completes file names; one of a few words
# listed in the option or its description ("alpha, frequency or rank",
# "a|b|c") completes those words; any other value (a number) completes nothing.

execute_process(COMMAND "${PROGRAM}" --help
                OUTPUT_VARIABLE help RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --help failed: ${status}")
endif()

# Semicolons and brackets would upset CMake's lists.
string(REPLACE ";" "," help "${help}")
string(REPLACE "[" "(" help "${help}")
string(REPLACE "]" ")" help "${help}")
string(REPLACE "\n" ";" lines "${help}")

set(options "")
set(entries "")        # one per option line: its spellings joined by "|"
set(current "")
foreach(line IN LISTS lines)
  if(line MATCHES "^ +(-.*)$")
    set(rest "${CMAKE_MATCH_1}")
    string(REGEX MATCH "^[^ ]+( [^ ]+)*" option "${rest}")
    string(LENGTH "${option}" optionLength)
    string(SUBSTRING "${rest}" ${optionLength} -1 description)
    # Values listed in the option itself: "{alpha,rank}" or "=alpha|rank".
    set(choices "")
    if(option MATCHES "{([^}]*)}")
      string(REPLACE "," " " choices "${CMAKE_MATCH_1}")
      string(REGEX REPLACE "{[^}]*}" "WORD" option "${option}")
    elseif(option MATCHES "[ =]([A-Za-z0-9][A-Za-z0-9-]*(\\|[A-Za-z0-9][A-Za-z0-9-]*)+)$")
      string(REPLACE "|" " " choices "${CMAKE_MATCH_1}")
      string(REGEX REPLACE "[ =][^ =]+$" " WORD" option "${option}")
    endif()
    string(REPLACE "," " " option "${option}")
    string(REPLACE "=" " " option "${option}")
    separate_arguments(tokens UNIX_COMMAND "${option}")
    set(names "")
    set(value "")
    foreach(token IN LISTS tokens)
      if(token MATCHES "^--?[A-Za-z0-9][A-Za-z0-9-]*$")
        list(APPEND names "${token}")
      else()
        set(value "${token}")
      endif()
    endforeach()
    if(names STREQUAL "")
      continue()
    endif()
    list(APPEND options ${names})
    string(REPLACE ";" "|" current "${names}")
    list(APPEND entries "${current}")
    set(value_${current} "${value}")
    set(choices_${current} "${choices}")
    set(description_${current} "${description}")
  elseif(NOT current STREQUAL "" AND line MATCHES "^      +([^ ].*)$")
    # A continued description.
    string(APPEND description_${current} " ${CMAKE_MATCH_1}")
  else()
    set(current "")
  endif()
endforeach()

if(options STREQUAL "")
  message(FATAL_ERROR "${PROGRAM} --help lists no options")
endif()

set(fileOptions "")
set(numberOptions "")
set(wordCases "")
foreach(entry IN LISTS entries)
  set(value "${value_${entry}}")
  if(value STREQUAL "")
    continue()
  endif()
  string(TOUPPER "${value}" upperValue)
  if(upperValue MATCHES "PATH|FILE|DIR")
    list(APPEND fileOptions "${entry}")
    continue()
  endif()
  set(description "${description_${entry}}")
  set(words "${choices_${entry}}")
  if(NOT words STREQUAL "")
  elseif(description MATCHES "([a-z][a-z0-9-]*(\\|[a-z][a-z0-9-]*)+)")
    string(REPLACE "|" " " words "${CMAKE_MATCH_1}")
  elseif(description MATCHES "([a-z][a-z0-9-]*(, [a-z][a-z0-9-]*)* or [a-z][a-z0-9-]*)")
    string(REPLACE ", " " " words "${CMAKE_MATCH_1}")
    string(REPLACE " or " " " words "${words}")
  endif()
  if(words STREQUAL "" OR upperValue MATCHES "^(N|NUM|NUMBER|COUNT|SIZE|LENGTH)$")
    list(APPEND numberOptions "${entry}")
  else()
    string(APPEND wordCases
      "        ${entry})\n"
      "            COMPREPLY=($(compgen -W '${words}' -- \"$cur\"))\n"
      "            return ;;\n")
  endif()
endforeach()

set(VOCABRA_VALUE_CASES "")
if(NOT fileOptions STREQUAL "")
  string(REPLACE ";" "|" pattern "${fileOptions}")
  string(APPEND VOCABRA_VALUE_CASES
    "        ${pattern})\n"
    "            compopt -o filenames 2>/dev/null\n"
    "            mapfile -t COMPREPLY < <(compgen -f -- \"$cur\")\n"
    "            return ;;\n")
endif()
string(APPEND VOCABRA_VALUE_CASES "${wordCases}")
if(NOT numberOptions STREQUAL "")
  string(REPLACE ";" "|" pattern "${numberOptions}")
  string(APPEND VOCABRA_VALUE_CASES
    "        ${pattern})\n"
    "            return ;;\n")
endif()
string(REGEX REPLACE "\n$" "" VOCABRA_VALUE_CASES "${VOCABRA_VALUE_CASES}")
list(REMOVE_DUPLICATES options)
string(REPLACE ";" " " VOCABRA_OPTIONS "${options}")

configure_file("${TEMPLATE}" "${OUTPUT}" @ONLY)
