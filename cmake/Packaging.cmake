# `cpack -G DEB` in the build folder makes a Debian package of what
# `cmake --install` installs. Its dependencies come from dpkg-shlibdeps, so
# they follow the libraries the programs really link.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vocabra)
set(CPACK_PACKAGE_VENDOR "The Vocabra developers")
set(CPACK_PACKAGE_CONTACT "The Vocabra developers <vocabra@example.org>")
set(CPACK_PACKAGE_HOMEPAGE_URL ${VOCABRA_PRODUCT_PAGE_URL})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "word frequency counter, window and command line")
set(CPACK_PACKAGE_DESCRIPTION
  "Vocabra counts how often each word of a text occurs and lists the words with\n"
  "their frequency and rank, most frequent first. Filters by length, numbers and\n"
  "vowels, a Seek List of chosen words, sorting, and export to TAB text, CSV or\n"
  "the clipboard. vocabra-count lists a text the same way from the command line.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window's layout is drawn for Arial; Liberation Sans has its metrics.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS fonts-liberation)

include(CPack)
