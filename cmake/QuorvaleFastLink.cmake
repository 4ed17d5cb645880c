# QUORVALE_FAST_LINK: the test build's some 130 links go through lld, and
# its static libraries are thin archives (an index over the object files in
# place, not copies of them). scripts/test turns it on; the app's own build
# keeps the system linker.

option(QUORVALE_FAST_LINK "Link with lld from thin archives" OFF)

if(QUORVALE_FAST_LINK)
  find_program(QV_LLD ld.lld REQUIRED)
  add_link_options(-fuse-ld=lld)
  foreach(lang C CXX)
    set(CMAKE_${lang}_ARCHIVE_CREATE "<CMAKE_AR> qcT <TARGET> <LINK_FLAGS> <OBJECTS>")
    set(CMAKE_${lang}_ARCHIVE_APPEND "<CMAKE_AR> qT <TARGET> <LINK_FLAGS> <OBJECTS>")
  endforeach()
endif()
