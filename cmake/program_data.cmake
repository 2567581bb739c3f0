# The files the program opens by name, as shipped in data/. The build puts
# a copy into share/verbatrove beside build/verbatrove, where the program
# finds them from any folder, as an installed one finds its own. The
# dictionary comes from the compiler, with the accents, forms and index files
# beside it, which are never committed: the forms come from hunspell-cs
# (GPL-2) when it is installed.
set(VERBATROVE_HUNSPELL_DIR /usr/share/hunspell CACHE PATH
    "The folder with hunspell-cs's cs_CZ.aff and cs_CZ.dic, for the forms files")
set(irregular_forms ${PROJECT_SOURCE_DIR}/data/irregular-forms.txt)
set(forms_sources --irregular ${irregular_forms})
set(forms_depends ${irregular_forms})
# WordNet's sense counts (wordnet-base), which the compiler reads where they are.
set(wordnet_counts /usr/share/wordnet/cntlist.rev)
if(EXISTS ${wordnet_counts})
  list(APPEND forms_depends ${wordnet_counts})
endif()
if(EXISTS ${VERBATROVE_HUNSPELL_DIR}/cs_CZ.aff AND EXISTS ${VERBATROVE_HUNSPELL_DIR}/cs_CZ.dic)
  list(APPEND forms_sources --hunspell ${VERBATROVE_HUNSPELL_DIR})
  list(APPEND forms_depends ${VERBATROVE_HUNSPELL_DIR}/cs_CZ.aff ${VERBATROVE_HUNSPELL_DIR}/cs_CZ.dic)
  if(EXISTS ${VERBATROVE_HUNSPELL_DIR}/en_US.aff AND EXISTS ${VERBATROVE_HUNSPELL_DIR}/en_US.dic)
    list(APPEND forms_depends ${VERBATROVE_HUNSPELL_DIR}/en_US.aff ${VERBATROVE_HUNSPELL_DIR}/en_US.dic)
  endif()
  set(VERBATROVE_WITH_HUNSPELL ON)
  message(STATUS "The forms files hold hunspell-cs's forms (${VERBATROVE_HUNSPELL_DIR}) and the irregular list")
else()
  list(APPEND forms_sources --no-hunspell)
  set(VERBATROVE_WITH_HUNSPELL OFF)
  message(STATUS "hunspell-cs not found (Debian: hunspell-cs): the forms files hold the irregular list's forms only")
endif()

# dir/$vtrove.dic and the files beside it, compiled with the compiler's
# arguments given; out_var names the five files.
function(vt_compiled_dictionary dir out_var)
  set(dic ${dir}/$vtrove.dic)
  set(files ${dic} ${dir}/$vtrove.acc ${dir}/$vtrove.frm ${dir}/$vtrove.idx ${dir}/$vtrove.eng)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "COMMENT" "ARGS;DEPENDS")
  add_custom_command(OUTPUT ${files}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    COMMAND verbatrove-mkdic -o ${dic} ${forms_sources} ${arg_ARGS} > ${dir}/report.txt
    DEPENDS verbatrove-mkdic ${forms_depends} ${arg_DEPENDS}
    COMMENT ${arg_COMMENT}
    VERBATIM)
  set(${out_var} ${files} PARENT_SCOPE)
endfunction()

vt_compiled_dictionary(${PROJECT_BINARY_DIR}/compiled-dictionary shipped_files
  ARGS ${PROJECT_SOURCE_DIR}/data/czech-english.tsv
  DEPENDS ${PROJECT_SOURCE_DIR}/data/czech-english.tsv
  COMMENT "Compiling the shipped dictionary with its accents and forms")
set(VERBATROVE_DATA_FILES ${shipped_files} ${irregular_forms})
# The help pages: every page file in data/ ($vtrove.tx2 ...), which the
# dialogue's lists name one by one (a test holds the two together).
file(GLOB help_pages CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/data/$vtrove.tx[0-9])
list(APPEND VERBATROVE_DATA_FILES ${help_pages})

set(VERBATROVE_COPYRIGHT ${PROJECT_SOURCE_DIR}/docs/copyright)

# The full dictionary from FreeDict in place of the shipped one, built by
# the compiler at build time with the shipped source list's entries leading;
# its GPL-2+ notice joins the copyright file.
option(VERBATROVE_FULL_DICTIONARY
       "Build the dictionary from FreeDict's English-Czech data and install it in place of the shipped one"
       OFF)
# Where the Debian package puts FreeDict's files, as the scripts know it.
file(READ ${PROJECT_SOURCE_DIR}/tools/freedict-dir freedict_default)
string(STRIP "${freedict_default}" freedict_default)
set(VERBATROVE_FREEDICT_DIR ${freedict_default} CACHE PATH
    "The folder with FreeDict's freedict-eng-ces.index and .dict.dz")
if(VERBATROVE_FULL_DICTIONARY)
  set(freedict ${VERBATROVE_FREEDICT_DIR}/freedict-eng-ces)
  find_package(ZLIB QUIET)
  if(NOT EXISTS ${freedict}.index)
    message(FATAL_ERROR "VERBATROVE_FULL_DICTIONARY: no ${freedict}.index "
                        "(Debian: dict-freedict-eng-ces, or set VERBATROVE_FREEDICT_DIR)")
  endif()
  if(EXISTS ${freedict}.dict)
    set(freedict_data ${freedict}.dict)
  elseif(EXISTS ${freedict}.dict.dz AND ZLIB_FOUND)
    set(freedict_data ${freedict}.dict.dz)
  else()
    message(FATAL_ERROR "VERBATROVE_FULL_DICTIONARY: reading ${freedict}.dict.dz needs zlib "
                        "(Debian: zlib1g-dev)")
  endif()
  vt_compiled_dictionary(${PROJECT_BINARY_DIR}/full-dictionary full_files
    ARGS --freedict-eng-ces ${VERBATROVE_FREEDICT_DIR} ${PROJECT_SOURCE_DIR}/data/czech-english.tsv
    DEPENDS ${freedict}.index ${freedict_data} ${PROJECT_SOURCE_DIR}/data/czech-english.tsv
    COMMENT "Building the full dictionary from FreeDict's English-Czech data, with its accents and forms")
  list(REMOVE_ITEM VERBATROVE_DATA_FILES ${shipped_files})
  list(PREPEND VERBATROVE_DATA_FILES ${full_files})

  # Each build-time input of the full dictionary brings its notice, which
  # follows the program's own in the copyright file.
  set(notices ${PROJECT_SOURCE_DIR}/docs/copyright ${PROJECT_SOURCE_DIR}/docs/copyright-full-dictionary)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${notices})
  set(copyright_text "")
  foreach(notice IN LISTS notices)
    file(READ ${notice} text)
    string(APPEND copyright_text "${text}")
  endforeach()
  set(VERBATROVE_COPYRIGHT ${PROJECT_BINARY_DIR}/copyright)
  file(WRITE ${VERBATROVE_COPYRIGHT} "${copyright_text}")
  message(STATUS "The full dictionary from ${freedict_data} is built and installed")
endif()

# A forms file built from hunspell-cs carries its GPL-2 notice along.
if(VERBATROVE_WITH_HUNSPELL)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
    ${PROJECT_SOURCE_DIR}/docs/copyright-hunspell-cs)
  file(READ ${VERBATROVE_COPYRIGHT} notice_so_far)
  file(READ ${PROJECT_SOURCE_DIR}/docs/copyright-hunspell-cs hunspell_notice)
  set(VERBATROVE_COPYRIGHT ${PROJECT_BINARY_DIR}/copyright)
  file(WRITE ${VERBATROVE_COPYRIGHT} "${notice_so_far}${hunspell_notice}")
endif()

# The English forms of the .eng file come from hunspell-en-us, beside cs_CZ.
if(VERBATROVE_WITH_HUNSPELL AND EXISTS ${VERBATROVE_HUNSPELL_DIR}/en_US.aff)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
    ${PROJECT_SOURCE_DIR}/docs/copyright-hunspell-en-us)
  file(READ ${VERBATROVE_COPYRIGHT} notice_so_far)
  file(READ ${PROJECT_SOURCE_DIR}/docs/copyright-hunspell-en-us english_notice)
  file(WRITE ${VERBATROVE_COPYRIGHT} "${notice_so_far}${english_notice}")
endif()

# The .eng file made with WordNet's counts carries WordNet's notice along.
if(EXISTS ${wordnet_counts})
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/docs/copyright-wordnet)
  file(READ ${VERBATROVE_COPYRIGHT} notice_so_far)
  file(READ ${PROJECT_SOURCE_DIR}/docs/copyright-wordnet wordnet_notice)
  # The .eng file's last paragraph is the one that tells its licence: with
  # the English forms in it as well, it names both.
  if(VERBATROVE_WITH_HUNSPELL AND EXISTS ${VERBATROVE_HUNSPELL_DIR}/en_US.aff)
    string(REPLACE "(WordNet)\nLicense: WordNet3.0\n"
      "(WordNet)\n           2000-2011 Kevin Atkinson (SCOWL, the English forms above)\nLicense: WordNet3.0 and SCOWL\n"
      wordnet_notice "${wordnet_notice}")
  endif()
  set(VERBATROVE_COPYRIGHT ${PROJECT_BINARY_DIR}/copyright)
  file(WRITE ${VERBATROVE_COPYRIGHT} "${notice_so_far}${wordnet_notice}")
endif()

set(VERBATROVE_BUILD_DATA_DIR ${PROJECT_BINARY_DIR}/share/verbatrove)
set(copies "")
foreach(file IN LISTS VERBATROVE_DATA_FILES)
  get_filename_component(name ${file} NAME)
  list(APPEND copies ${VERBATROVE_BUILD_DATA_DIR}/${name})
endforeach()
add_custom_command(OUTPUT ${copies}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${VERBATROVE_BUILD_DATA_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy ${VERBATROVE_DATA_FILES} ${VERBATROVE_BUILD_DATA_DIR}
  DEPENDS ${VERBATROVE_DATA_FILES}
  COMMENT "Copying the dictionary and help pages to share/verbatrove"
  VERBATIM)
add_custom_target(program-data ALL DEPENDS ${copies})

# Building a front end alone (tools/run.sh) brings its files along.
foreach(program verbatrove verbatrove-lookup)
  if(TARGET ${program})
    add_dependencies(${program} program-data)
  endif()
endforeach()
