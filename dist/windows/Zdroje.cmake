# The Windows resources of a program: the icon, made from the hicolor artwork, and a version
# resource with the same name and version as the Debian package.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(PENDLOVKA_ICO ${CMAKE_BINARY_DIR}/pendlovka.ico)
set(pendlovka_ikony)
foreach(size 16 32 48 128 256)
    list(APPEND pendlovka_ikony ${CMAKE_SOURCE_DIR}/dist/icons/${size}.png)
endforeach()
add_custom_command(OUTPUT ${PENDLOVKA_ICO}
    COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/dist/windows/make-ico.py ${PENDLOVKA_ICO} ${pendlovka_ikony}
    DEPENDS ${CMAKE_SOURCE_DIR}/dist/windows/make-ico.py ${pendlovka_ikony}
    COMMENT "Making pendlovka.ico"
    VERBATIM)
add_custom_target(pendlovka_ico DEPENDS ${PENDLOVKA_ICO})

# pendlovka_windows_resource(TARGET DESCRIPTION): TARGET.exe gets the icon and a version.
function(pendlovka_windows_resource target popis)
    set(PENDLOVKA_SOUBOR ${target})
    set(PENDLOVKA_POPIS ${popis})
    set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc)
    configure_file(${CMAKE_SOURCE_DIR}/dist/windows/pendlovka.rc.in ${rc} @ONLY)
    set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS ${PENDLOVKA_ICO})
    target_sources(${target} PRIVATE ${rc})
    add_dependencies(${target} pendlovka_ico)
endfunction()
