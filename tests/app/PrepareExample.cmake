# A fresh folder for one example's run: empty (the editor saves into it), or for the browser a
# copy of examples/browser/sample with a picture the build drew.
file(REMOVE_RECURSE ${DIR})
file(MAKE_DIRECTORY ${DIR})
if(EXAMPLE STREQUAL "browser")
    file(COPY ${SOURCE}/examples/browser/sample DESTINATION ${DIR})
    file(MAKE_DIRECTORY ${DIR}/sample/bilder)
    file(COPY ${PICTURE} DESTINATION ${DIR}/sample/bilder)
endif()
