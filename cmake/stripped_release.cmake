# quillet_ship_stripped(TARGET): the program as built ships without its debug
# information. That information goes to NAME.debug beside it, and the program
# names that file (a GNU debug link) so that gdb finds it there. Debug builds
# keep everything in the program.
function(quillet_ship_stripped target)
    if(CMAKE_BUILD_TYPE STREQUAL "Debug")
        return()
    endif()
    set(program $<TARGET_FILE:${target}>)
    set(debug_info $<TARGET_FILE_DIR:${target}>/$<TARGET_FILE_BASE_NAME:${target}>.debug)
    add_custom_command(TARGET ${target} POST_BUILD
        COMMAND ${CMAKE_OBJCOPY} --only-keep-debug ${program} ${debug_info}
        COMMAND ${CMAKE_STRIP} --strip-all ${program}
        COMMAND ${CMAKE_OBJCOPY} --add-gnu-debuglink=${debug_info} ${program}
        COMMENT "Keeping the debug information of ${target} beside it and stripping it"
        VERBATIM)
endfunction()
