# QUORVALE_SANITIZE: every target of the tree with ASan and UBSan. Undefined
# behaviour does not recover, so a finding fails the test that met it
# (scripts/test --sanitize sets the runtime options). -O1 and line tables
# keep the instrumented build affordable and its reports readable.
if(QUORVALE_SANITIZE AND NOT QUORVALE_FUZZ)
  add_compile_options(-O1 -g1 -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
