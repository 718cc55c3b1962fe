package vrk.vane.dao.jni;

/** A picture the library could not make, with its status. */
public class PictureException extends Exception {
    private static final long serialVersionUID = 1L;
    private final int status;

    public PictureException(int status) {
        super("no picture: status " + status + " (" + meaning(status) + ")");
        this.status = status;
    }

    /** The library's negative status code. */
    public int getStatus() {
        return status;
    }

    static String meaning(int status) {
        switch (status) {
            case -3: return "bad argument";
            case -6: return "no nodes";
            case -7: return "out of memory";
            case -8: return "a drawing object could not be made";
            case -11: return "out of rows";
            case -12: return "out of levels";
            case -13: return "a cycle";
            case -16: return "a format this platform does not write";
            default: return "library failure";
        }
    }
}
